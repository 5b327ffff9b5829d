/*
 * Spends KI on entry, then launches one pooled blast once the clock passes the projectile's
 * creation time. Blasts are reused rather than created: an inactive object counts as free and is
 * activated, started and aimed. The state ends by its own clock whether or not a blast was
 * available.
 */
#include "fighters/states/CharacterNormalSkillState.h"

#include <algorithm>

#include "fighters/BaseCharacter.h"
#include "fighters/SkillObject.h"
#include "fighters/SkillPool.h"

namespace obol {

bool CharacterNormalSkillState::CanEnterState() {
    return _parent->KI() >= stateData.kiCost;
}

void CharacterNormalSkillState::EnterState() {
    StageClamp();
    // Entered only after CanEnterState, but never below 0 whoever entered it.
    _parent->SetKI(std::max(0.0f, _parent->KI() - stateData.kiCost));
    _parent->ForceFacingEnemy();
    Sound(SoundIndex::NORMAL_SKILL);
    // ExitState flips isLeftHand, so even a blast that was interrupted early switches the hand for
    // the next one.
    Play(isLeftHand ? AnimationIndex::NORMAL_SKILL_0 : AnimationIndex::NORMAL_SKILL_1, false);
    _runStateTime = 0;
    isSpawnProjectile = false;
}

void CharacterNormalSkillState::ExcuseState() {
    _runStateTime += Dt();
    if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
        // Set before Fire, so an attempt that finds no free blast is not repeated on later frames.
        isSpawnProjectile = true;
        Fire();
    }
}

void CharacterNormalSkillState::Fire() {
    SkillPool* pool = _parent->pool.get();
    if (!pool) return;
    for (auto& ref : pool->normalSKLProjectiles) {
        engine::GameObject* go = ref.get();
        if (!go || go->activeSelf()) continue;
        go->SetActive(true);
        if (auto* skill = go->GetComponent<SkillObject>()) {
            skill->initDone = true;
            skill->StartSkill(_parent);
        }
        // Position and aim are set after StartSkill, so these values replace any that the start
        // may have written.
        go->transform()->SetPosition(_parent->CalculatorSpawnPosition(stateData.projectile.offset));
        SetRight(go->transform(), _parent->GetOpDirection());
        return;
    }
    // Every blast is still in flight: this one fires nothing.
}

void CharacterNormalSkillState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState);
}

}  // namespace obol
