#pragma once
// CharacterAtkComboState: one step of the four-step melee combo. A step lunges forward, and
// after its buffer window (`changeTime`) remembers the next action the player asks for; that
// action starts once the step's animation has played to its end. Hits come from the step's
// animation events (the attack box); the hit resolution reports back whether the step landed.
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterAtkComboState : public CharacterState {
  public:
    CharacterAtkComboState(BaseCharacter* parent, int comboIndex)
        : CharacterState(StateID::AtkComboStateID, parent), _comboIndex(comboIndex) {}
    void LoadData() override;
    void CheckNextState() override;
    /// An AtkReloadParam: whether this step landed or was blocked; a buffered action is dropped.
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    int comboIndex() const { return _comboIndex; }

    int _comboIndex;
    AtkStateData stateData;
    float _runStateTime = 0;
    float _atkSpeed = 0;
    engine::Vec2 _atkDirection{0, 0};
    bool _isHitOP = false;
    bool _isHitBlock = false;
    BasicState* _nextState = nullptr;
};

}  // namespace obol
