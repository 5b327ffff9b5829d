/*
 * Converts the daily record to and from its stored JSON. Read does the checking and reports a
 * reason without logging; FromJson adds parsing and the log line for loading, while IsIntact adds
 * a stricter test of the member names. A member added to the record has to appear in ToJson, Read
 * and the name list of IsIntact, or saving, loading and the intact check disagree.
 */
#include "game/daily/DailyTaskSaveData.h"

#include "engine/core/Log.h"
#include "framework/save/SaveRecordJson.h"

namespace obol {

namespace {
using json = nlohmann::json;
using Corvid::SaveRecordJson;
}  // namespace

nlohmann::ordered_json DailyTaskSaveData::ToJson() const {
    nlohmann::ordered_json j;
    j["SAVE_VERSION"] = SAVE_VERSION;
    j["CurrentDay"] = CurrentDay;
    j["DailyMissionProgress"] = SaveRecordJson::WriteDictionary(DailyMissionProgress);
    j["DailyMissionClaimed"] = SaveRecordJson::WriteDictionary(DailyMissionClaimed);
    j["FreeTryUsed"] = FreeTryUsed;
    j["DailyRewardDayChecked"] = DailyRewardDayChecked;
    j["DailyRewardClaimedTime"] = DailyRewardClaimedTime;
    return j;
}

std::optional<DailyTaskSaveData> DailyTaskSaveData::Read(const json& j, std::string& why) {
    auto fail = [&why](const char* reason) -> std::optional<DailyTaskSaveData> {
        why = reason;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a JSON object");
    // Filled locally and returned only at the end, so a failure halfway never yields a partly read
    // record.
    DailyTaskSaveData d;
    auto readInt = [&](const char* name, int& out) { return SaveRecordJson::ReadInt(j, name, out); };
    if (!readInt("SAVE_VERSION", d.SAVE_VERSION) || !readInt("CurrentDay", d.CurrentDay) ||
        !readInt("FreeTryUsed", d.FreeTryUsed) ||
        !readInt("DailyRewardDayChecked", d.DailyRewardDayChecked) ||
        !readInt("DailyRewardClaimedTime", d.DailyRewardClaimedTime))
        return fail("a counter is not an integer");
    if (!SaveRecordJson::ReadDictionary(j, "DailyMissionProgress", d.DailyMissionProgress,
                                        SaveRecordJson::IsInt))
        return fail("DailyMissionProgress is not a dictionary of counts");
    if (!SaveRecordJson::ReadDictionary(j, "DailyMissionClaimed", d.DailyMissionClaimed,
                                        [](const json& v) { return v.is_boolean(); }))
        return fail("DailyMissionClaimed is not a dictionary of flags");
    return d;
}

std::optional<DailyTaskSaveData> DailyTaskSaveData::FromJson(const std::string& text) {
    std::string why;
    std::optional<DailyTaskSaveData> d;
    // A failed parse leaves d empty with the reason from ParseObject; otherwise Read supplies it.
    if (auto j = SaveRecordJson::ParseObject(text, &why)) d = Read(*j, why);
    if (!d)
        engine::Log::Error("[DailyTaskManager] stored daily tasks are unusable ({}); starting afresh", why);
    return d;
}

bool DailyTaskSaveData::IsIntact(const json& record) {
    std::string why;
    // Stricter than loading: a record with an unfamiliar member, or without SAVE_VERSION, is not
    // intact although Read may accept it. The reason in why is dropped.
    return SaveRecordJson::HasOnlyMembers(
               record,
               {"SAVE_VERSION", "CurrentDay", "DailyMissionProgress", "DailyMissionClaimed", "FreeTryUsed",
                "DailyRewardDayChecked", "DailyRewardClaimedTime"},
               {"SAVE_VERSION"}) &&
           Read(record, why).has_value();
}

}  // namespace obol
