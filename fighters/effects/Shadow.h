#pragma once
// Shadow: a fighter's ground shadow. It stays on the ground line (`fixedYPosition`) under its
// topmost ancestor, keeps the world rotation it started with, and shrinks as the fighter rises:
// its scale eases toward 30 / (distance to the ancestor), never beyond `maxScaleSize`. With the
// fighter exactly on the shadow (distance 0) the scale stays as it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class Shadow : public engine::Component {
    OBOL_COMPONENT(Shadow)
  public:
    float fixedYPosition = 0;
    float maxScaleSize = 1;

    /// The distance at which the shadow has scale 1.
    static constexpr float kUnitScaleDistance = 30.0f;

    void Start() override;
    void Update() override;

  private:
    float mRotation = 0;
    engine::Ref<engine::Transform> grandparent;
};

}  // namespace obol
