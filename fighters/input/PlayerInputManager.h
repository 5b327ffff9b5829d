#pragma once
// PlayerInputManager: the human fighter's snapshot, filled each frame from the touch-controls
// kit (the on-screen panel, the desktop keyboard map and tests all feed the same kit). Only the
// snapshot of the player side's current fighter is fed; any other one is reset every frame, so
// a benched fighter never acts on the player's presses.
#include <functional>

#include "fighters/input/Controller.h"

namespace obol {

class PlayerInputManager : public Controller {
  public:
    /// Answers the snapshot of the player side's current fighter, or null when there is none.
    using FocusSource = std::function<const Controller*()>;

    /// Installed by the battle controller while a battle runs; an empty source (the default, and
    /// what the battle sets when it ends) means no snapshot has the focus.
    static void SetFocusSource(FocusSource source);

    /// Reads the kit: the stick's direction (a unit vector, or (0, 0) at rest: the kit's dead
    /// zone is the only one), then the press and hold flags. Without the focus it resets instead.
    void UpdateInput() override;
    /// This snapshot is the player side's current fighter's.
    bool IsFocus() const;
};

}  // namespace obol
