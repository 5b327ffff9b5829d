/*
 * Reads and writes daily mission rows; only the id is required, and reading throws without it.
 */
#include "game/config/ConfigDailyMission.h"

namespace obol {

void from_json(const nlohmann::json& j, ConfigDailyMissionRecord& r) {
    r.id = j.at("id").get<int>();
    r.desciption = j.value("desciption", std::string());
    r.target = j.value("target", 0);
    // Without this key the record keeps the reward it had, which for a new record is the default
    // one.
    if (j.contains("reward_info")) r.reward_info = j.at("reward_info").get<RewardData>();
}

void to_json(nlohmann::json& j, const ConfigDailyMissionRecord& r) {
    j = nlohmann::json{{"id", r.id}, {"desciption", r.desciption}, {"target", r.target}, {"reward_info", r.reward_info}};
}

void from_json(const nlohmann::json& j, ConfigDailyMission& t) { ReadTable(j, t, "ConfigDailyMission"); }

}  // namespace obol
