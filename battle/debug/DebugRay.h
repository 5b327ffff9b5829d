#pragma once
// DebugRay: each frame, a red debug ray from its object along its fighter's direction to the
// opponent (x 100), lasting 0.25 s. Debug rays show in development views only, never in the
// game's picture. Debug builds only (OBOL_DEBUG_TOOLS).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BaseCharacter.h"

namespace obol {

class DebugRay : public engine::Component {
    OBOL_COMPONENT(DebugRay)
  public:
    engine::Ref<BaseCharacter> parent;

    void Update() override;
};

}  // namespace obol
