#include "battle/CharacterIndicator.h"

#include "engine/core/GameObject.h"
#include "framework/Extensions.h"

namespace obol {

OBOL_REGISTER_COMPONENT(CharacterIndicator)
void CharacterIndicator::DescribeFields(engine::ComponentType<CharacterIndicator>& t) {
    t.Field("offset", &CharacterIndicator::offset);
}

void CharacterIndicator::Follow(engine::GameObject* character) {
    mFollowCharacter = character;
    mFollowBone =
        character ? Corvid::ExtensionMethods::FindDeepChild(character->transform(), "SHADOW") : nullptr;
    gameObject()->SetActive(true);
}

void CharacterIndicator::Update() {
    engine::GameObject* c = mFollowCharacter.get();
    if (!c) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Vec3 p = c->transform()->position();
    // Without a shadow the fighter's own x stands in (a shell without one still gets a marker).
    if (engine::Transform* bone = mFollowBone.get()) p.x = bone->position().x;
    transform()->SetPosition(p + offset);
}

}  // namespace obol
