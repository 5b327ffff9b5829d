#pragma once
// CheckAtkCollider: the one-shot test of a fighter's attack box, on the shell's "ATK_COLLIDER"
// object. The fighter activates the object when an animation event opens a hit; in its next
// update the box is cast once where it stands against the opposing side's bodies, at most one
// contact is reported to the fighter (hitOpponent), and the object is switched off again.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class BoxCollider2D;
}

namespace obol {

class BaseCharacter;

class CheckAtkCollider : public engine::Component {
    OBOL_COMPONENT(CheckAtkCollider)
  public:
    /// Layers of the opposing side's bodies (set in the shell template; default none).
    uint32_t opMask = 0;
    bool isChecked = false;

    void Awake() override;
    void OnEnable() override { isChecked = false; }
    void Update() override;

  private:
    engine::Ref<BaseCharacter> parent;
    engine::Ref<engine::BoxCollider2D> collider;
};

}  // namespace obol
