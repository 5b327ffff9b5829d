/*
 * Runs one combo step as a decelerating lunge with an input buffer. LoadData copies the step's
 * record, which EnterState then uses for speed and sound, so the data must be loaded before the
 * state is entered. The hit flags set by ReloadState end the lunge and decide on exit whether KI
 * is recovered. CheckNextState fills _nextState, and that choice waits for the animation to
 * finish.
 */
#include "fighters/states/CharacterAtkComboState.h"

#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"

namespace obol {

void CharacterAtkComboState::LoadData() {
    const auto& steps = Level().atkData;
    if (_comboIndex < static_cast<int>(steps.size())) {
        stateData = steps[static_cast<size_t>(_comboIndex)];
    } else {
        // A default record replaces the old one, so a missing step does not run on another level's
        // values.
        stateData = AtkStateData{};
        engine::Log::Warning("[CharacterAtkComboState] {}: level has no data for combo step {}",
                             _parent->name(), _comboIndex);
    }
}

void CharacterAtkComboState::EnterState() {
    _runStateTime = 0;
    _atkSpeed = stateData.spdMax;
    _atkDirection = _parent->GetAtkDirection();
    _nextState = nullptr;
    _isHitOP = _isHitBlock = false;
    const auto& anims = Level().ComboAtkAnim;
    if (_comboIndex < static_cast<int>(anims.size()))
        Play(anims[static_cast<size_t>(_comboIndex)], false);
    else
        engine::Log::Warning("[CharacterAtkComboState] {}: level has no animation for combo step {}",
                             _parent->name(), _comboIndex);
    _parent->UpdateFacingEnemy();
    Sound(stateData.atkSound);
}

void CharacterAtkComboState::ReloadState(const ReloadStateParam* reloadData) {
    auto* p = dynamic_cast<const AtkReloadParam*>(reloadData);
    if (!p) return;
    _isHitOP = p->isHitOP;
    _isHitBlock = p->isHitBlock;
    _nextState = nullptr;
}

void CharacterAtkComboState::ExcuseState() {
    // A landed or blocked hit ends the lunge early. Otherwise, with a top speed of 10 and a
    // friction of 20, the speed is used up after about 0.5 s.
    if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
        MoveAtk(_atkDirection * _atkSpeed * Dt());
        if (_atkSpeed > 0)
            _atkSpeed -= stateData.friction * Dt();
        else
            _atkSpeed = 0;
    } else {
        StopGhost();
    }
    _runStateTime += Dt();
}

void CharacterAtkComboState::CheckNextState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input();
    if (_runStateTime > stateData.endTime || _nextState) {
        if (!_nextState)
            f.ChangeState(in.moveX != 0 || in.moveY != 0 ? f.moveState : f.idleState);
        else if (f.AnimatorNormalizedTime() >= 1)
            f.ChangeState(_nextState);
        // Once an action is buffered this return skips the input tests below, so a later press
        // cannot replace it.
        return;
    }
    if (_runStateTime <= stateData.changeTime) return;
    // Steps 0 to 2 lead on to the next step; step 3 is the last and can pass into guard, charge or
    // a skill instead.
    if (_comboIndex < 3) {
        if (in.attack) _nextState = f.atkComboState[static_cast<size_t>(_comboIndex + 1)];
    } else if (in.blockHold) {
        _nextState = f.blockState;
    } else if (in.charge) {
        _nextState = f.chargeEnergyState;
    } else if (in.ki && f.normalSkillState->CanEnterState()) {
        _nextState = f.normalSkillState;
    }
}

void CharacterAtkComboState::ExitState() {
    if (_isHitOP && _parent->KI() < _parent->maxKI()) _parent->RecoveryKI();
    StopGhost();
}

}  // namespace obol
