/*
 * Throws a heavily hit fighter and plays out the slide. EnterState and ReloadState both derive
 * direction and speed from hitData, reset the clock and push once, so hitData must be filled
 * before either runs. ExcuseState keeps pushing with decaying speed and turns the direction at the
 * stage limits, while a landing starts a routine that later cuts the shared _hitSpeed.
 */
#include "fighters/states/CharacterHitHardState.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/BaseCharacter.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/move/FighterMoveController2D.h"
#include "fighters/states/CharacterHitNormalState.h"

namespace obol {

void CharacterHitHardState::KnockBack() {
    const auto& anims = AnimationIndex::HIT_HARD;
    Play(anims[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(anims.size())))], false);
}

void CharacterHitHardState::EnterState() {
    Shake(4.5f, 1.0f);
    _parent->ForceFacingEnemy();
    _parent->superHitHitCount = 0;
    KnockBack();
    RunGhost();
    hitDirection = CharacterHitNormalState::KnockBackDirection(*_parent, hitData);
    _runStateTime = 0;
    _hitSpeed = glm::length(hitData.pushVector);
    Push(hitDirection * _hitSpeed * Dt());
}

void CharacterHitHardState::ReloadState(const ReloadStateParam* reloadData) {
    // A dead fighter keeps its current throw and clock, so further hits cannot restart the
    // reaction.
    if (IsSkillNotice(reloadData) || _parent->isDead()) return;
    _parent->ForceFacingEnemy();
    RunGhost();
    KnockBack();
    _parent->UpdateFacingEnemy();
    hitDirection = CharacterHitNormalState::KnockBackDirection(*_parent, hitData);
    _runStateTime = 0;
    _hitSpeed = glm::length(hitData.pushVector);
    Push(hitDirection * _hitSpeed * Dt());
}

void CharacterHitHardState::ExcuseState() {
    if (_runStateTime < hitData.moveTime) {
        if (FighterMoveController2D* mover = _parent->physicHandler.get()) {
            // The push is rebuilt from hitDirection on each call, so flipping the stored sign
            // makes the bounce last beyond this frame.
            if (mover->hitWall()) hitDirection.x = -hitDirection.x;
            if (mover->hitSky()) hitDirection.y = -hitDirection.y;
            if (mover->becameGroundedThisFrame()) {
                hitDirection.x = 0;
                Play(AnimationIndex::DEAD, false);
                _parent->UpdateFacingEnemy();
                // A second landing before the effect restarts the delay instead of leaving two
                // routines that would each cut the speed.
                if (mBreakGroundEffect) _parent->StopRoutine(mBreakGroundEffect);
                mBreakGroundEffect = 0;
                mBreakGroundEffect = _parent->StartRoutine(CRSpawnBreakGround(kBreakGroundDelay));
            }
        }
        Push(hitDirection * _hitSpeed * Dt());
        // With friction 2 and a step of 0.02 s, a speed of 1000 drops to 960; the max stops a long
        // step from reversing the throw.
        _hitSpeed = _hitSpeed > 0 ? std::max(0.0f, _hitSpeed - hitData.friction * _hitSpeed * Dt()) : 0.0f;
    } else {
        StopGhost();
    }
    _runStateTime += Dt();
}

engine::Routine CharacterHitHardState::CRSpawnBreakGround(float delayTime) {
    float remaining = delayTime;
    bool first = true;
    while (true) {
        if (!first) remaining -= engine::Time::deltaTime;
        first = false;
        // A fighter that is airborne again when the delay ends gets the effect on its next
        // touchdown.
        if (remaining <= 0 && Grounded()) break;
        co_await engine::NextFrame{};
    }
    if (_parent->effectSpam) _parent->effectSpam->SpawnGroundSmashFX();
    mBreakGroundEffect = 0;
    _hitSpeed /= 10;
}

void CharacterHitHardState::CheckNextState() {
    if (_parent->isDead())
        _parent->ChangeState(_parent->deadState);
    else if (_runStateTime > hitData.stunTime)
        _parent->ChangeState(_parent->idleState);
}

}  // namespace obol
