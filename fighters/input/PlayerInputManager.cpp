/*
 * Fills the player's input snapshot from the touch controls. UpdateInput first asks IsFocus
 * whether this snapshot may read them; if so, it reduces the stick to a pure direction and copies
 * the buttons, as presses of a single frame except for the holds of BLOCK and CHARGE.
 */
#include "fighters/input/PlayerInputManager.h"

#include <cmath>

#include "engine/input/TouchControls.h"
#include "fighters/BaseCharacter.h"

namespace obol {

PlayerInputManager::PlayerInputManager(BaseCharacter* owner) : mOwner(owner) {}

bool PlayerInputManager::IsFocus() const {
    // The owner's side is the player's side: its current fighter's snapshot has the focus.
    const BaseCharacter* owner = mOwner.get();
    // A missing owner, battle info or current fighter ends up as null here, which counts as no
    // focus.
    const BaseCharacter* current =
        owner && owner->BattleInfo ? owner->BattleInfo->CurrentCharacter() : nullptr;
    return current && current->inputCtr.get() == this;
}

void PlayerInputManager::UpdateInput() {
    using engine::TouchControls;
    if (!IsFocus()) {
        // Without this, the stick and the hold flags of the last focused frame would stay set
        // after a change of fighter.
        ResetInput();
        return;
    }
    moveX = TouchControls::GetAxis("Horizontal");
    moveY = TouchControls::GetAxis("Vertical");
    // Only the direction counts: every state moves at its full speed in it.
    float length = std::sqrt(moveX * moveX + moveY * moveY);
    // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). The threshold keeps a centred
    // stick from being divided by zero.
    if (length > 0.00001f) {
        moveX /= length;
        moveY /= length;
    } else {
        moveX = 0;
        moveY = 0;
    }
    dash = TouchControls::GetButtonDown("DASH");
    attack = TouchControls::GetButtonDown("ATK");
    ki = TouchControls::GetButtonDown("KI");
    teleport = TouchControls::GetButtonDown("TELEPORT");
    ultimate = TouchControls::GetButtonDown("ULTIMATE");
    assist_ultimate = TouchControls::GetButtonDown("ASSIST-ULTIMATE");
    // BLOCK is read twice: blockPress marks the frame it goes down, blockHold lasts as long as it
    // is held.
    blockPress = TouchControls::GetButtonDown("BLOCK");
    blockHold = TouchControls::GetButton("BLOCK");
    charge = TouchControls::GetButton("CHARGE");
    screenTab = TouchControls::GetButtonDown("SCREEN_TAB");
}

}  // namespace obol
