#pragma once
// DieWithBaseSkill: an effect of an ultimate that goes with its skill. Bound to a skill object
// with SetParent, it checks every frame that the skill still exists and runs, and that the
// skill's owner is still in its ultimate state; otherwise it switches its own object off and
// gives the battle camera back its normal framing and look (ResetShow, DeactiveFx,
// DisableBlackFx).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class BaseCharacter;
class SkillObject;

class DieWithBaseSkill : public engine::Component {
    OBOL_COMPONENT(DieWithBaseSkill)
  public:
    engine::Ref<SkillObject> parent;
    engine::Ref<BaseCharacter> owner;

    /// Binds the effect to the skill and its current owner.
    void SetParent(SkillObject* skill);

    void Update() override;
};

}  // namespace obol
