#pragma once
// Parallax: scrolls its sprite's texture sideways with scaled game time (a band of mist or
// cloud that drifts inside its own quad). Each frame offset.x = seconds since start x speed;
// offset.y keeps its template value.
//   { "type": "Parallax", "speed": 0.02, "offset": [0, 0] }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class Parallax : public engine::Component {
    OBOL_COMPONENT(Parallax)
  public:
    float speed = 0.5f;
    engine::Vec2 offset{0.0f, 0.0f};
    engine::Ref<engine::SpriteRenderer> renderer;

    void Start() override;
    void Update() override;

  private:
    double mStartTime = 0;
};

}  // namespace obol
