/*
 * On entry the winner stops turning towards its opponent; nothing else happens.
 */
#include "fighters/states/CharacterWinState.h"

#include "fighters/BaseCharacter.h"

namespace obol {

void CharacterWinState::EnterState() {
    _parent->StopFacingEnemy();
}

}  // namespace obol
