#pragma once
// The settings of one game mode ("DataTable/ConfigGameMode/{MODE}"): the mode menu's text and
// the mode's reward per difficulty.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/GameEnums.h"
#include "game/data/RewardData.h"

namespace obol {

struct ConfigGameMode {
    std::string Description;
    /// Indexed by GameDifficult.
    std::vector<RewardData> Rewards;

    /// The reward at a difficulty; null (and a log line) when the asset has none for it.
    const RewardData* GetReward(GameDifficult difficult) const;
};

void from_json(const nlohmann::json& j, ConfigGameMode& m);

}  // namespace obol
