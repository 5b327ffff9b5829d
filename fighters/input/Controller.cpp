/*
 * Puts the input snapshot back to rest, leaving ultimate and assist_ultimate as they were.
 */
#include "fighters/input/Controller.h"

namespace obol {

void Controller::ResetInput() {
    moveX = 0;
    moveY = 0;
    attack = false;
    charge = false;
    blockPress = false;
    blockHold = false;
    ki = false;
    teleport = false;
    dash = false;
    screenTab = false;
}

}  // namespace obol
