#pragma once
// InputSystem: first thing each frame it latches the keyboard and pointers, maps the desktop
// keyboard onto the kit, lets the touch panel route pointers, then latches the kit.
// The keyboard map (README, "Controls"):
//   A/D or Left/Right: Horizontal   W/S or Up/Down: Vertical
//   J ATK   K BLOCK   L CHARGE   U KI   I DASH   O TELEPORT   P ULTIMATE   Y ASSIST-ULTIMATE
//   Space SCREEN_TAB   Escape: back
#include "engine/core/Engine.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    static InputSystem& I();
    void FrameStart() override;
    /// The keyboard map is on by default on desktop builds; tests may switch it off.
    bool keyboardMap = true;
};

}  // namespace engine
