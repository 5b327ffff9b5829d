#pragma once
// TouchControlsSetup: what a game's touch controls are made of, handed to the kit once at start
// (TouchControls::Configure): the named buttons, the button a touch on no control presses, the
// desktop keyboard keys of the buttons, and the layout a TouchControlsPanel builds when its
// template gives it no controls of its own. The axes "Horizontal" and "Vertical" and their keys
// (A/D or Left/Right, W/S or Up/Down) belong to the kit itself.
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/input/TouchControl.h"

namespace engine {

struct TouchControlsSetup {
    struct KeyBinding {
        Key key = Key::Unknown;
        std::string button;
    };
    /// One control of the default layout, made as a child object of the panel.
    struct Control {
        std::string object;  ///< the child object's name ("Jump-Button")
        TouchControl::Kind kind = TouchControl::Kind::Button;
        std::string button;  ///< buttons: the kit button it presses
        Vec2 anchor{0, 0};
        Vec2 offset{0, 0};
        float radius = 100;
        Rect region{0, 0, 0.5f, 1};  ///< regions
        std::string parent;          ///< empty: the panel; else an earlier control (a joystick's region)
    };

    std::vector<std::string> buttons;
    /// Pressed while a touch that started on no control lasts; empty: nothing is pressed.
    std::string backgroundButton;
    std::vector<KeyBinding> keys;
    std::vector<Control> defaultLayout;
};

}  // namespace engine
