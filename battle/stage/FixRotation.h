#pragma once
// FixRotation: keeps the world rotation its parent had when the object was enabled, however the
// parent turns afterwards (applied after every update of the frame). Needs a parent; without
// one it keeps its own rotation.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class FixRotation : public engine::Component {
    OBOL_COMPONENT(FixRotation)
  public:
    /// World rotation in degrees (the engine turns about z only).
    float mRotation = 0;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace obol
