#pragma once
// CharacterAssistJumpInState: an assist's jump into the battle. With one fighter per side nothing
// enters it; it keeps the identifier valid.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterAssistJumpInState : public CharacterState {
  public:
    explicit CharacterAssistJumpInState(BaseCharacter* parent)
        : CharacterState(StateID::AssitJumpInID, parent) {}
};

}  // namespace obol
