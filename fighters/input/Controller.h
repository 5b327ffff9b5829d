#pragma once
// Controller: one fighter's input snapshot for the frame. The fighter refreshes it once per
// frame (UpdateInput) before its current state runs; states read only these fields. The base
// reads nothing: the computer fighter's states decide without it.
namespace obol {

class Controller {
  public:
    virtual ~Controller() = default;

    /// Stick direction: a unit vector or (0, 0).
    float moveX = 0;
    float moveY = 0;
    bool attack = false;      ///< "ATK" went down this frame
    bool charge = false;      ///< "CHARGE" is held
    bool blockPress = false;  ///< "BLOCK" went down this frame
    bool blockHold = false;   ///< "BLOCK" is held
    bool ki = false;
    bool teleport = false;
    bool dash = false;
    bool ultimate = false;
    bool assist_ultimate = false;
    bool screenTab = false;

    /// Refreshes the snapshot; the base reads nothing.
    virtual void UpdateInput() {}
    /// Clears the stick and every flag but ultimate and assist_ultimate.
    virtual void ResetInput() {
        moveX = moveY = 0;
        attack = charge = blockPress = blockHold = ki = teleport = dash = screenTab = false;
    }
};

}  // namespace obol
