#pragma once
// MovingForgeGround: moves a backdrop layer with the camera by a fraction per axis, which gives
// the layers their depth as the battle camera pans. 0 pins the layer, 1 keeps it fixed on
// screen. Without a target it follows the main camera, found in its first frame.
//   { "type": "MovingForgeGround", "MovingPercent": [0.6, 0.3, 0], "CenterPos": [0, 120, -10] }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class MovingForgeGround : public engine::Component {
    OBOL_COMPONENT(MovingForgeGround)
  public:
    engine::Vec3 MovingPercent{0, 0, 0};
    /// Where the target stands when the layer sits at its template position.
    engine::Vec3 CenterPos{0, 0, 0};
    engine::Ref<engine::Transform> mTarget;
    engine::Vec3 mOriginPos{0, 0, 0};

    void Awake() override;
    void Update() override;
};

}  // namespace obol
