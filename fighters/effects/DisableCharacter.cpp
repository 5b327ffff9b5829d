/*
 * Lets a fighter's dead state find this component and switch its object off later. Start must have
 * run first, since it stores the pointer on the fighter.
 */
#include "fighters/effects/DisableCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DisableCharacter)

void DisableCharacter::DescribeFields(engine::ComponentType<DisableCharacter>&) {}

void DisableCharacter::Start() {
    ancestor = transform()->root();
    // A root without a BaseCharacter is left alone, and nothing is registered.
    if (auto* fighter = ancestor->gameObject()->GetComponent<BaseCharacter>())
        fighter->childDisableFactor = this;
}

void DisableCharacter::InvokeDisableSelf(int lifeTime) {
    Invoke(&DisableCharacter::DisableSelf, static_cast<float>(lifeTime));
}

void DisableCharacter::DisableSelf() {
    gameObject()->SetActive(false);
}

}  // namespace obol
