/*
 * Ends an ultimate's effect once its skill or its owner's ultimate state is over. SetParent
 * supplies the skill and owner that Update tests; with no skill bound, the first Update already
 * switches the object off and resets the camera.
 */
#include "fighters/effects/DieWithBaseSkill.h"

#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/SkillObject.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DieWithBaseSkill)

void DieWithBaseSkill::DescribeFields(engine::ComponentType<DieWithBaseSkill>&) {}

void DieWithBaseSkill::SetParent(SkillObject* skill) {
    parent = skill;
    owner = skill ? skill->Owner() : nullptr;
}

void DieWithBaseSkill::Update() {
    SkillObject* skill = parent.get();
    // Follows a change of owner while the skill exists.
    if (skill) owner = skill->Owner();
    BaseCharacter* who = owner.get();
    bool skillRuns = skill && skill->isActiveAndEnabled();
    if (skillRuns && who && who->stateID() == StateID::UltimateSkillStateID) return;
    gameObject()->SetActive(false);
    if (IBattleCamera* cam = IBattleCamera::Current()) {
        cam->ResetShow();
        cam->DeactiveFx();
        cam->DisableBlackFx();
    }
}

}  // namespace obol
