#pragma once
// MapInfo: the limits and spawn points of a stage. It sits on the root of every stage template
// ("Map/{template}"), whose object carries the tag "MAP"; fighters, the mover, the battle camera
// and the skills clamp positions against the four limits.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class MapInfo : public engine::Component {
    OBOL_COMPONENT(MapInfo)
public:
    /// World x of the left and right limits.
    float left = -480;
    float right = 480;
    /// World y of the upper limit and of the ground.
    float sky = 320;
    float ground = 0;
    /// Where the player's and the enemy's fighters are placed (spelled as the templates store it).
    engine::Ref<engine::Transform> p1SpawmPoint;
    engine::Ref<engine::Transform> p2SpawmPoint;
};

}  // namespace obol
