#pragma once
// InputSystem: first thing each frame it latches the keyboard and pointers, maps the desktop
// keyboard onto the kit, lets the touch panel route pointers, then latches the kit.
// The keyboard map: A/D or Left/Right give "Horizontal", W/S or Up/Down "Vertical", Escape is
// back; the buttons' keys are the game's (TouchControlsSetup::keys).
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
