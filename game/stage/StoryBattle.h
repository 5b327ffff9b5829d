#pragma once
// The story mission a STORY battle plays: its stage row and the opponent's scaling. The story
// screens own the mission and install the source; unset, or answering null, means none.
#include <functional>

#include "game/config/StoryModeMission.h"

namespace obol {

inline std::function<const StoryModeMission*()> CurrentStoryMission;

/// The installed source's mission, or null.
inline const StoryModeMission* StoryMissionOrNull() {
    return CurrentStoryMission ? CurrentStoryMission() : nullptr;
}

}  // namespace obol
