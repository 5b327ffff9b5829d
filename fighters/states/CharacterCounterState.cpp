/*
 * Runs the counter stance in two phases that share one clock. The stance dashes forward with a
 * shrinking speed; a reload that is not a skill's notice switches to the strike and restarts the
 * clock, so counterTime is measured from the strike and endTime from entry.
 */
#include "fighters/states/CharacterCounterState.h"

#include "fighters/BaseCharacter.h"

namespace obol {

void CharacterCounterState::EnterState() {
    _parent->canCounterAtk = true;
    Play(AnimationIndex::COUNTER_PREPARE, false);
    RunGhost();
    Sound(SoundIndex::COUNTER);
    _runStateTime = 0;
    counterActive = false;
    _counterSpeed = stateData.spd;
    _counterDirection = _parent->GetAtkDirection();
}

void CharacterCounterState::ReloadState(const ReloadStateParam* reloadData) {
    if (IsSkillNotice(reloadData)) return;
    _runStateTime = 0;
    counterActive = true;
    Play(AnimationIndex::COUNTER, false);
    StopGhost();
    _parent->ForceFacingEnemy();
}

void CharacterCounterState::ExcuseState() {
    if (!counterActive) {
        if (_runStateTime < stateData.moveTime) {
            MoveAtk(_counterDirection * _counterSpeed * Dt());
            // A per-frame factor, not a rate per second.
            _counterSpeed *= stateData.friction;
        } else {
            StopGhost();
        }
    }
    // The clock also runs during the strike, where CheckNextState compares it with counterTime.
    _runStateTime += Dt();
}

void CharacterCounterState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) f.ChangeState(f.idleState);
    } else if (_runStateTime > stateData.endTime) {
        f.ChangeState(Input().blockHold ? f.blockState : f.idleState);
    }
}

void CharacterCounterState::ExitState() {
    // The flag stays set through the strike as well, and leaving the state by any route clears it.
    _parent->canCounterAtk = false;
    StopGhost();
}

}  // namespace obol
