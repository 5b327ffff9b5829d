/*
 * Lets aiControl choose what the computer fighter does next. Idle and move consult it on each
 * check, while the timed states hold off until _runStateTime passes a limit, so an action plays
 * out before the next decision. The dash and a declined combo go to idle directly, and both hit
 * reactions share one ending.
 */
#include "fighters/states/npc/NPCStates.h"

#include <algorithm>

#include "fighters/BaseCharacter.h"
#include "fighters/ai/AIControl.h"

namespace obol {

void NPCIdleState::CheckNextState() {
    aiControl->IdleStateThinking();
}

void NPCMoveState::ExcuseState() {
    StageClamp();
    Walk(moveDirection);
}

void NPCMoveState::CheckNextState() {
    aiControl->MoveStateThinking();
}

void NPCAtkComboState::EnterState() {
    engine::Vec3 p = _parent->transform()->position();
    // A fighter below 0 is put at height 1 before the base entry runs, so the step starts from the
    // corrected position.
    if (p.y < 0) _parent->transform()->SetPosition({p.x, 1, p.z});
    CharacterAtkComboState::EnterState();
}

void NPCAtkComboState::CheckNextState() {
    if (_runStateTime <= stateData.endTime || _parent->AnimatorNormalizedTime() <= 1.0f) return;
    if (!aiControl->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock))
        _parent->ChangeState(_parent->idleState);
}

void NPCBlockState::SetBlockTime(float time) {
    // With 0.5 left, a request for 0.3 keeps 0.5 and one for 0.8 raises it to 0.8.
    blockTime = std::max(blockTime, time);
}

void NPCBlockState::ReloadState(const ReloadStateParam* reloadData) {
    CharacterBlockState::ReloadState(reloadData);
    if (IsSkillNotice(reloadData)) return;
    aiControl->BlockStateThinking();
}

void NPCBlockState::ExcuseState() {
    PlayGuardPose();
    blockTime -= Dt();
}

void NPCBlockState::CheckNextState() {
    if (blockTime < 0) aiControl->EndCurrentTask();
}

void NPCChargeEnergyState::CheckNextState() {
    aiControl->ChargeEnergyStateThinking(isMaxKi);
}

void NPCCounterState::CheckNextState() {
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) aiControl->CounterThinging();
    } else if (_runStateTime > stateData.endTime) {
        aiControl->EndCurrentTask();
    }
}

void NPCDashState::CheckNextState() {
    float limit = useTeleportAttack ? kTeleportKickTime : stateData.endTime;
    if (_runStateTime <= limit) return;
    _parent->ChangeState(_parent->idleState);
    // Cleared here so that the next dash does not inherit the teleport attack's time limit or
    // count as having attacked.
    useTeleportAttack = false;
    hasAttacked = false;
}

namespace {
/// The end of a hit reaction: dead, or up again with the task cleared once the stun is over.
void EndHitReaction(BaseCharacter& f, AIControl& ai, float runTime, float stunTime) {
    // Death is tested first, so a dead fighter leaves at once without waiting out the stun.
    if (f.isDead())
        f.ChangeState(f.deadState);
    else if (runTime > stunTime)
        ai.EndCurrentTask();
}
}  // namespace

void NPCHitHardState::CheckNextState() {
    EndHitReaction(*_parent, *aiControl, _runStateTime, hitData.stunTime);
}

void NPCHitNormalState::CheckNextState() {
    EndHitReaction(*_parent, *aiControl, _runStateTime, hitData.stunTime);
}

void NPCNormalSkillState::CheckNextState() {
    if (_runStateTime > stateData.endTime) aiControl->NormalMoveThinging();
}

void NPCNormalSkillState::ResetSkill() {
    isLeftHand = !isLeftHand;
    _parent->SetKI(std::max(0.0f, _parent->KI() - stateData.kiCost));
    _parent->ForceFacingEnemy();
    Sound(SoundIndex::NORMAL_SKILL);
    Play(AnimationIndex::IDLE, false);
    Play(isLeftHand ? AnimationIndex::NORMAL_SKILL_0 : AnimationIndex::NORMAL_SKILL_1, false);
    // Back at 0, the run time must pass endTime again before CheckNextState asks the brain about
    // another cast.
    _runStateTime = 0;
    isSpawnProjectile = false;
}

void NPCSuperSkillState::CheckNextState() {
    if (_runStateTime > stateData.EndTime) aiControl->StrongAtkThinging();
}

void NPCUltimateSkillState::ExitState() {
    aiControl->CompleteTask();
    CharacterUltimateSkillState::ExitState();
}

}  // namespace obol
