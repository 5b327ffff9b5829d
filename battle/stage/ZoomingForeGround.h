#pragma once
// ZoomingForeGround: a foreground layer that grows as the fighters move apart (the camera then
// shows more of the stage) and shrinks as they close in. Each frame its x and y scales ease
// towards the fighters' horizontal distance x scalingFactor by half the scaled frame time, and
// stay within minScale..maxScale. Without a battle camera it leaves its scale alone.
//   { "type": "ZoomingForeGround", "scalingFactor": [0.004, 0.004], "minScale": 1, "maxScale": 1.4 }
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class ZoomingForeGround : public engine::Component {
    OBOL_COMPONENT(ZoomingForeGround)
  public:
    engine::Vec2 scalingFactor{0, 0};
    float minScale = 1;
    float maxScale = 1;

    void Update() override;
    /// One frame's new scale from the current one, the fighters' distance and the frame time.
    static engine::Vec2 NextScale(engine::Vec2 scale, float distance, float deltaTime, engine::Vec2 factor,
                                  float minScale, float maxScale);
};

}  // namespace obol
