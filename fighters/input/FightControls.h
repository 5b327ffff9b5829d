#pragma once
// The fight's touch controls, handed to the engine's kit at start (app/main.cpp, and the test
// harness that boots the game): the buttons the player's input reads, the desktop keys of each
// (README, "Controls"), and the on-screen layout a panel without controls of its own builds.
//   buttons  "ATK", "KI", "DASH", "BLOCK", "CHARGE", "TELEPORT", "ULTIMATE", "ASSIST-ULTIMATE",
//            "SCREEN_TAB" (a touch on no control)
//   keys     J ATK   K BLOCK   L CHARGE   U KI   I DASH   O TELEPORT   P ULTIMATE
//            Y ASSIST-ULTIMATE   Space SCREEN_TAB
//   layout   "DynamicRegion" (left 45% of the window) with "Joystick-0", and "ATK-Button",
//            "BLOCK-Button", "CHARGE-Button", "KI-Button", "DASH-Button", "ULTIMATE-Button"
#include "engine/input/TouchControlsSetup.h"

namespace obol {

engine::TouchControlsSetup FightControls();

}  // namespace obol
