#pragma once
// CharacterMoveState: walking or flying under the stick, with the velocity smoothed toward the
// stick's target; like idle, it reads the input every frame and picks the next action.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterMoveState : public CharacterState {
  public:
    explicit CharacterMoveState(BaseCharacter* parent) : CharacterState(StateID::MoveStateID, parent) {}
    void LoadData() override;
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;

    engine::Vec2 _velocity{0, 0};
    float smoothedMovementFactor = 20;
    engine::Vec2 moveSpeed{0, 0};

  protected:
    /// One step along stick (each axis -1..1): velocity eased toward it, the mover's step, the
    /// facing and the walking animation.
    void Walk(engine::Vec2 stick);
};

}  // namespace obol
