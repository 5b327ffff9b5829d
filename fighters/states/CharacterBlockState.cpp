/*
 * Holds the guard pose while block is held and plays out the slide that SetForce prepares.
 * SetForce fills the direction, speed and timers; ExcuseState then spends them frame by frame,
 * whichever pose is showing.
 */
#include "fighters/states/CharacterBlockState.h"

#include "fighters/BaseCharacter.h"

namespace obol {

void CharacterBlockState::SetForce(engine::Vec2 hitForce, float time) {
    hitDirection = -_parent->GetOpDirection();
    // A push of (8, 4) over 0.6 s becomes a slide of (4, 2) over 0.3 s.
    hitSpeed = hitForce / 2.0f;
    guardSuccessPersistTimer = 0.5f;
    hitTime = time * 0.5f;
}

void CharacterBlockState::ReloadState(const ReloadStateParam* reloadData) {
    if (IsSkillNotice(reloadData)) return;
    _parent->ForceFacingEnemy();
}

void CharacterBlockState::EnterState() {
    Play(AnimationIndex::BLOCK, false);
    _parent->superHitHitCount = 0;
}

void CharacterBlockState::PlayGuardPose() {
    guardSuccessPersistTimer -= Dt();
    if (guardSuccessPersistTimer > 0)
        Play("guard_success", true);
    else
        Play("guard", false);
}

void CharacterBlockState::ExcuseState() {
    PlayGuardPose();
    if (hitTime > 0) {
        MoveSelf(engine::Vec2{hitDirection.x * hitSpeed.x, hitDirection.y * hitSpeed.y} * Dt());
        // The x speed decides for both axes. While it is positive, a frame of 0.02 s takes off 20%
        // of the speed; otherwise the whole slide speed drops to 0.
        if (hitSpeed.x > 0)
            hitSpeed -= 10.0f * hitSpeed * Dt();
        else
            hitSpeed = {0, 0};
        hitTime -= Dt();
    }
}

void CharacterBlockState::CheckNextState() {
    if (!Input().blockHold) _parent->ChangeState(_parent->idleState);
}

void CharacterBlockState::ExitState() {
    guardSuccessPersistTimer = 0;
}

}  // namespace obol
