#pragma once
// The story ("DataTable/ConfigStoryMode"): its missions in story order, six per map.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/StoryModeMission.h"

namespace obol {

struct ConfigStoryMode {
    std::vector<StoryModeMission> Data;

    /// Numbers the missions: each one's MissionID becomes its index in Data.
    void SetID();
};

/// Reading the asset numbers the missions too, so a reader never sees unnumbered missions.
void from_json(const nlohmann::json& j, ConfigStoryMode& s);

}  // namespace obol
