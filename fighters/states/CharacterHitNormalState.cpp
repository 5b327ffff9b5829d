/*
 * Slides a lightly hit fighter away from its opponent until the stun ends. Entry and reload both
 * take direction and speed from hitData, which must already hold the new hit, and reset the clock.
 * ExcuseState then pushes with decaying speed for moveTime, and CheckNextState measures stunTime
 * on that same clock.
 */
#include "fighters/states/CharacterHitNormalState.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "fighters/BaseCharacter.h"

namespace obol {

engine::Vec2 CharacterHitNormalState::KnockBackDirection(const BaseCharacter& fighter, const HitData& hit) {
    engine::Vec2 away = -fighter.GetOpDirection();
    engine::Vec2 push = Normalized(hit.pushVector);
    // The product is per axis: away (-0.8, 0.6) with a purely horizontal push (1, 0) gives (-0.8,
    // 0), so this hit adds no lift.
    return {away.x * push.x, away.y * push.y};
}

void CharacterHitNormalState::PlayReaction() {
    if (hitData.index == HitDataIndexName::ULTIMATE_MOVE_2) {
        Play(AnimationIndex::STUN, true);
        return;
    }
    const auto& anims = AnimationIndex::HIT_NORMAL_0;
    Play(anims[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(anims.size())))], false);
}

void CharacterHitNormalState::EnterState() {
    SetPlaySpeed(1);
    _parent->ForceFacingEnemy();
    _parent->superHitHitCount = 0;
    PlayReaction();
    hitDirection = KnockBackDirection(*_parent, hitData);
    _runStateTime = 0;
    // A pushVector of (300, 400) has length 500, so the slide starts at 650 here but at 500 on a
    // reload.
    _hitSpeed = glm::length(hitData.pushVector) + kEntryPush;
    Push(hitDirection * _hitSpeed * Dt());
    Shake(3.5f, 0.5f);
}

void CharacterHitNormalState::ReloadState(const ReloadStateParam* reloadData) {
    if (IsSkillNotice(reloadData) || _parent->isDead()) return;
    _parent->ForceFacingEnemy();
    PlayReaction();
    hitDirection = KnockBackDirection(*_parent, hitData);
    _runStateTime = 0;
    _hitSpeed = glm::length(hitData.pushVector);
    Push(hitDirection * _hitSpeed * Dt());
}

void CharacterHitNormalState::ExcuseState() {
    if (_runStateTime < hitData.moveTime) {
        Push(hitDirection * _hitSpeed * Dt());
        if (_hitSpeed > 0) _hitSpeed = std::max(0.0f, _hitSpeed - hitData.friction * _hitSpeed * Dt());
    }
    _runStateTime += Dt();
}

void CharacterHitNormalState::CheckNextState() {
    // Death is tested first, so a fighter killed by the hit does not wait out the stun.
    if (_parent->isDead())
        _parent->ChangeState(_parent->deadState);
    else if (_runStateTime > hitData.stunTime)
        _parent->ChangeState(_parent->idleState);
}

}  // namespace obol
