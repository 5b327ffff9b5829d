#pragma once
// The daily gift calendar ("DataTable/ConfigDailyReward"): day n gives OriginReward[n], or
// AlternativeReward[n] when that gift is a fighter the player already owns.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/RewardData.h"

namespace obol {

struct ConfigDailyReward {
    std::vector<RewardData> OriginReward;
    std::vector<RewardData> AlternativeReward;
};

/// Lists of unequal length are logged; the calendar is then as long as the shorter one so that
/// every day has both a gift and its alternative.
void from_json(const nlohmann::json& j, ConfigDailyReward& r);

}  // namespace obol
