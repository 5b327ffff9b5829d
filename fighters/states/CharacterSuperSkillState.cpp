/*
 * Rushes along a direction fixed on entry, slowing by friction until the opponent is close, the
 * move time ends or a reload reports contact. The reload restarts the shared clock and sets
 * hitSth, which stops the movement and makes CheckNextState use the attack's end time instead of
 * the rush's.
 */
#include "fighters/states/CharacterSuperSkillState.h"

#include <cmath>

#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"

namespace obol {

bool CharacterSuperSkillState::Within(float limit) const {
    // With a camera its measured distances decide; otherwise positions are compared, and a missing
    // opponent is never within range.
    if (IBattleCamera* cam = Camera())
        return cam->CurrentWidthDiffTweenTwoChar() <= limit && cam->CurrentHeightDifTweenTwoChar() <= limit;
    BaseCharacter* op = Opponent();
    if (!op) return false;
    engine::Vec3 d = op->transform()->position() - _parent->transform()->position();
    return std::abs(d.x) <= limit && std::abs(d.y) <= limit;
}

void CharacterSuperSkillState::EnterState() {
    RunGhost();
    Sound(SoundIndex::DASH);
    _runStateTime = 0;
    hitSth = false;
    _parent->superHitHitCount = 0;
    BaseCharacter* op = Opponent();
    engine::Vec3 d =
        op ? op->transform()->position() - _parent->transform()->position() : engine::Vec3{0, 0, 0};
    _atkDirection = Normalized({d.x, d.y});
    _pushSpeed = stateData.spdMax;
    // The tests run from wide to narrow so the closer one wins: with spdMax 1000 the rush starts
    // at 200 within 20 and at 0 within 5.
    if (Within(20)) _pushSpeed = stateData.spdMax / 5;
    if (Within(5)) _pushSpeed = 0;
    Play(stateData.SkillAnimation, false);
    Shake(0.7f, 0.3f);
}

void CharacterSuperSkillState::ReloadState(const ReloadStateParam* reloadData) {
    if (IsSkillNotice(reloadData)) return;
    _runStateTime = 0;
    hitSth = true;
    RunGhost();
    Play(stateData.SkillAnimation, false);
}

void CharacterSuperSkillState::ExcuseState() {
    if (!hitSth && _runStateTime < stateData.moveTime) {
        // Once zeroed, the speed stays zero for this rush even if the opponent moves away.
        if (Within(5)) _pushSpeed = 0;
        MoveSelf(_atkDirection * _pushSpeed * Dt());
        if (_pushSpeed > 0)
            _pushSpeed -= stateData.friction * _pushSpeed * Dt();
        else
            _pushSpeed = 0;
    }
    _runStateTime += Dt();
}

void CharacterSuperSkillState::CheckNextState() {
    float limit = hitSth ? stateData.endAtkTime : stateData.endMoveTime;
    if (_runStateTime > limit) _parent->ChangeState(_parent->idleState);
}

}  // namespace obol
