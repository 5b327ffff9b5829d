#pragma once
// The saved "dailytask" record: the server day of the last daily reset, the daily missions'
// progress and claims, the free trials used today and the daily gift's progress.
//
// JSON members, in this order: SAVE_VERSION, CurrentDay, DailyMissionProgress,
// DailyMissionClaimed, FreeTryUsed, DailyRewardDayChecked, DailyRewardClaimedTime. The two
// dictionaries are stored as {"_keys": [...], "_values": [...]}.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace obol {

struct DailyTaskSaveData {
    static constexpr int CURRENT_SAVE_VERSION = 1;

    int SAVE_VERSION = CURRENT_SAVE_VERSION;
    /// Server day of the year (1..366) of the last daily reset; -1 before the first.
    int CurrentDay = -1;
    /// Progress per daily-mission id.
    std::map<int, int> DailyMissionProgress;
    /// Claimed flag per daily-mission id.
    std::map<int, bool> DailyMissionClaimed;
    /// Free trial fights with locked fighters used today.
    int FreeTryUsed = 0;
    /// The CurrentDay on which the last daily gift was claimed.
    int DailyRewardDayChecked = -1;
    /// Daily gifts claimed so far: the index of the next gift day.
    int DailyRewardClaimedTime = 0;

    nlohmann::ordered_json ToJson() const;
    /// Reads a stored record; absent members keep their fresh values and an absent dictionary
    /// is empty. Pairs of a dictionary are formed by index (a key without a value is left out,
    /// a repeated key keeps its last value). A text that is not a JSON object, or a member of
    /// the wrong kind, gives nothing and one log line; the caller starts afresh.
    static std::optional<DailyTaskSaveData> FromJson(const std::string& text);
    /// FromJson on a parsed record, without logging: nothing, and the reason in why, when it is
    /// unusable.
    static std::optional<DailyTaskSaveData> Read(const nlohmann::json& record, std::string& why);
    /// Whether a stored record (a parsed object) is one the game wrote: only the record's
    /// members, SAVE_VERSION among them, and Read accepts it.
    static bool IsIntact(const nlohmann::json& record);
};

}  // namespace obol
