#pragma once
// CharacterAssistJumpOutState: an assist's jump out of the battle. With one fighter per side nothing
// enters it; it keeps the identifier valid (the hit resolution ignores hits during it).
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterAssistJumpOutState : public CharacterState {
  public:
    explicit CharacterAssistJumpOutState(BaseCharacter* parent)
        : CharacterState(StateID::AssitJumpOutID, parent) {}
};

}  // namespace obol
