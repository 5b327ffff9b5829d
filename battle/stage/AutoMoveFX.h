#pragma once
// AutoMoveFX: moves its object in a straight line, moveDirection x speed units per second of
// scaled time.
//   { "type": "AutoMoveFX", "moveDirection": [1, 0.2, 0], "speed": 60 }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class AutoMoveFX : public engine::Component {
    OBOL_COMPONENT(AutoMoveFX)
  public:
    engine::Vec3 moveDirection{0, 0, 0};
    float speed = 0;
    engine::Ref<engine::Transform> m_trans;

    void Start() override;
    void Update() override;
};

}  // namespace obol
