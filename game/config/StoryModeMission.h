#pragma once
// One story mission, an entry of ConfigStoryMode.Data in story order.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/RewardData.h"

namespace obol {

struct StoryModeMission {
    bool IsBoss = false;
    /// Opponent fighter ids; element 0 is the opponent.
    std::vector<int> CharacterIds;
    /// Row of the battle-map table, taken modulo the row count (ConfigBattleMap::GetRowWrapped).
    int MapId = 0;
    RewardData Reward;  ///< first-clear reward
    int AILevel = 0;
    float HPScale = 1;
    float DamageScale = 1;
    int WaitTime = 0;
    int DiamondRequire = 0;
    /// Index in the story asset; not authored, set by ConfigStoryMode::SetID.
    int MissionID = 0;

    /// The opponent's id (CharacterIds[0]), or -1 when the mission lists none.
    int OpponentId() const { return CharacterIds.empty() ? -1 : CharacterIds[0]; }
};

void from_json(const nlohmann::json& j, StoryModeMission& m);
void to_json(nlohmann::json& j, const StoryModeMission& m);

}  // namespace obol
