#pragma once
// CharacterIndicator: the marker floating over a fighter's shadow in a mirror match (the same
// fighter on both sides), so the two can be told apart. Active only while it follows a fighter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class CharacterIndicator : public engine::Component {
    OBOL_COMPONENT(CharacterIndicator)
  public:
    /// Added to the followed position (set on the scene object).
    engine::Vec3 offset{0, 0, 0};
    engine::Ref<engine::GameObject> mFollowCharacter;
    /// The fighter's "SHADOW" descendant; when it has none the fighter's own position is used.
    engine::Ref<engine::Transform> mFollowBone;

    /// Follows that fighter object and activates the indicator.
    void Follow(engine::GameObject* character);
    void Update() override;
};

}  // namespace obol
