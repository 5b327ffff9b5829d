#pragma once
// CharacterCounterState: the counter stance, a short dash during which a counterable hit is
// answered: the hit resolution returns the defender's COUNTER hit and reloads this state, which
// starts the counter strike.
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterCounterState : public CharacterState {
  public:
    explicit CharacterCounterState(BaseCharacter* parent) : CharacterState(StateID::CounterStateID, parent) {}
    void LoadData() override { stateData = Level().counterStateData; }
    void CheckNextState() override;
    /// No notice or an AtkReloadParam: starts the counter strike, or starts it again (a skill's
    /// notice means nothing here).
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    CounterStateData stateData;
    float _runStateTime = 0;
    float _counterSpeed = 0;
    engine::Vec2 _counterDirection{0, 0};
    bool counterActive = false;
};

}  // namespace obol
