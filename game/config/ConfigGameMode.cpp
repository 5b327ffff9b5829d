/*
 * Reads a mode's text and rewards from JSON, leaving absent fields empty, and finds a reward by
 * difficulty after a bounds check.
 */
#include "game/config/ConfigGameMode.h"

#include "engine/core/Log.h"

namespace obol {

void from_json(const nlohmann::json& j, ConfigGameMode& m) {
    m.Description = j.value("Description", std::string());
    m.Rewards = j.value("Rewards", std::vector<RewardData>());
}

const RewardData* ConfigGameMode::GetReward(GameDifficult difficult) const {
    int i = static_cast<int>(difficult);
    if (i < 0 || i >= static_cast<int>(Rewards.size())) {
        engine::Log::Error("[ConfigGameMode] no reward for difficulty {}", i);
        return nullptr;
    }
    // Points into Rewards, so it is valid only while that list is unchanged.
    return &Rewards[static_cast<size_t>(i)];
}

}  // namespace obol
