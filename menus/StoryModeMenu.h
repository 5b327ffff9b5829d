#pragma once
// StoryModeMenu: the story map screen. What the rest of the game uses of it is the mission of
// the coming or running story battle.
#include <optional>

#include "game/config/StoryModeMission.h"

namespace obol {

class StoryModeMenu {
public:
    /// The story mission of the coming or running story battle (unset until a story screen or
    /// the first launch picks one). Setting it has no other effect.
    static inline std::optional<StoryModeMission> CurrentMission;
    static void SetNextMission(const StoryModeMission& nextConfig) { CurrentMission = nextConfig; }
};

}  // namespace obol
