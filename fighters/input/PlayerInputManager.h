#pragma once
// PlayerInputManager: the human fighter's snapshot, filled each frame from the touch-controls
// kit (the on-screen panel, the desktop keyboard map and tests all feed the same kit). Only the
// snapshot of the player side's current fighter reads the kit; any other one is reset every
// frame, so a benched fighter never acts on the player's presses.
#include "engine/core/Object.h"
#include "fighters/input/Controller.h"

namespace obol {

class BaseCharacter;

class PlayerInputManager : public Controller {
  public:
    /// The snapshot of `owner`, the human's fighter, whose side is the player's side.
    explicit PlayerInputManager(BaseCharacter* owner);

    /// Reads the kit: the stick's direction (a unit vector, or (0, 0) at rest: the kit's dead
    /// zone is the only one), then the press and hold flags. Without the focus it resets instead.
    void UpdateInput() override;
    /// This snapshot is the one of the player side's current fighter.
    bool IsFocus() const;

  private:
    engine::Ref<BaseCharacter> mOwner;
};

}  // namespace obol
