#pragma once
// DisableCharacter: switches a knocked-out fighter's body off after a while. When it starts it
// registers itself with the fighter at the top of its tree (childDisableFactor); the dead state
// then asks it to go off after a delay.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class DisableCharacter : public engine::Component {
    OBOL_COMPONENT(DisableCharacter)
  public:
    /// Deactivates this object lifeTime seconds (game time) from now.
    void InvokeDisableSelf(int lifeTime);
    /// Deactivates this object.
    void DisableSelf();

    void Start() override;

  private:
    engine::Ref<engine::Transform> ancestor;
};

}  // namespace obol
