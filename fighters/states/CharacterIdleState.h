#pragma once
// CharacterIdleState: the fighter stands (or hovers) facing its opponent and reads its input
// every frame; it is the hub most states return to.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterIdleState : public CharacterState {
  public:
    explicit CharacterIdleState(BaseCharacter* parent) : CharacterState(StateID::IdleStateID, parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
};

}  // namespace obol
