#pragma once
// CharacterWinState: the winner stands still. OnWin froze its animators before the change; the
// state does nothing per frame and never leaves by itself.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterWinState : public CharacterState {
  public:
    explicit CharacterWinState(BaseCharacter* parent) : CharacterState(StateID::NullStateID, parent) {}
    void EnterState() override;
};

}  // namespace obol
