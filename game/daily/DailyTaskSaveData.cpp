#include "game/daily/DailyTaskSaveData.h"

#include "engine/core/Log.h"

namespace obol {

namespace {
using json = nlohmann::json;

template <typename V>
nlohmann::ordered_json WriteDictionary(const std::map<int, V>& dict) {
    nlohmann::ordered_json j;
    j["_keys"] = nlohmann::ordered_json::array();
    j["_values"] = nlohmann::ordered_json::array();
    for (const auto& [k, v] : dict) {
        j["_keys"].push_back(k);
        j["_values"].push_back(v);
    }
    return j;
}

/// False when the member is there but is not a dictionary of the right kinds.
template <typename V, typename IsValue>
bool ReadDictionary(const json& parent, const char* name, std::map<int, V>& out, IsValue isValue) {
    auto it = parent.find(name);
    if (it == parent.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    auto keys = it->find("_keys");
    auto values = it->find("_values");
    if (keys == it->end() || values == it->end() || !keys->is_array() || !values->is_array()) return false;
    for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        if (!k.is_number_integer()) return false;
        if (i >= values->size()) break;  // a key without a value is left out
        const json& v = (*values)[i];
        if (!isValue(v)) return false;
        out[k.get<int>()] = v.get<V>();
    }
    return true;
}
}  // namespace

nlohmann::ordered_json DailyTaskSaveData::ToJson() const {
    nlohmann::ordered_json j;
    j["SAVE_VERSION"] = SAVE_VERSION;
    j["CurrentDay"] = CurrentDay;
    j["DailyMissionProgress"] = WriteDictionary(DailyMissionProgress);
    j["DailyMissionClaimed"] = WriteDictionary(DailyMissionClaimed);
    j["FreeTryUsed"] = FreeTryUsed;
    j["DailyRewardDayChecked"] = DailyRewardDayChecked;
    j["DailyRewardClaimedTime"] = DailyRewardClaimedTime;
    return j;
}

std::optional<DailyTaskSaveData> DailyTaskSaveData::FromJson(const std::string& text) {
    auto fail = [](const char* why) -> std::optional<DailyTaskSaveData> {
        engine::Log::Error("[DailyTaskManager] stored daily tasks are unusable ({}); starting afresh", why);
        return std::nullopt;
    };
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");

    DailyTaskSaveData d;
    auto readInt = [&](const char* name, int& out) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    if (!readInt("SAVE_VERSION", d.SAVE_VERSION) || !readInt("CurrentDay", d.CurrentDay) ||
        !readInt("FreeTryUsed", d.FreeTryUsed) || !readInt("DailyRewardDayChecked", d.DailyRewardDayChecked) ||
        !readInt("DailyRewardClaimedTime", d.DailyRewardClaimedTime))
        return fail("a counter is not an integer");
    if (!ReadDictionary(j, "DailyMissionProgress", d.DailyMissionProgress,
                        [](const json& v) { return v.is_number_integer(); }))
        return fail("DailyMissionProgress is not a dictionary of counts");
    if (!ReadDictionary(j, "DailyMissionClaimed", d.DailyMissionClaimed, [](const json& v) { return v.is_boolean(); }))
        return fail("DailyMissionClaimed is not a dictionary of flags");
    return d;
}

}  // namespace obol
