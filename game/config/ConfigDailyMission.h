#pragma once
// Daily missions: ConfigDailyMissionRecord rows of "DataTable/ConfigDailyMission". The ids that
// the game advances are fixed (1 versus battles, 2 tournament battles, 3 rewarded videos,
// 4 lucky-wheel spins, 5 claimed missions); further rows are goals no code advances.
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/RewardData.h"
#include "game/config/TBDataTable.h"

namespace obol {

struct ConfigDailyMissionRecord {
    int id = 0;
    std::string desciption;  ///< text of the missions popup (spelled as stored)
    int target = 0;          ///< progress needed to claim
    RewardData reward_info;

    int Key() const { return id; }
};

void from_json(const nlohmann::json& j, ConfigDailyMissionRecord& r);
void to_json(nlohmann::json& j, const ConfigDailyMissionRecord& r);

class ConfigDailyMission : public TBDataTable<ConfigDailyMissionRecord> {};

void from_json(const nlohmann::json& j, ConfigDailyMission& t);

}  // namespace obol
