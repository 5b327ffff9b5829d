#pragma once
// TouchControlsPanel: the on-screen touch controls: a dynamic joystick region and round
// buttons, each a child object with a TouchControl. Fed by touches and the mouse; drawn in
// screen space after the UI. A panel with no TouchControl children builds the game's default
// layout (TouchControlsSetup::defaultLayout). A touch that starts on no control presses the
// game's background button (TouchControlsSetup::backgroundButton) while it lasts.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class TouchControl;

class TouchControlsPanel : public Component, public ScreenPass {
    OBOL_COMPONENT(TouchControlsPanel)
public:
    bool buildDefaultLayout = true;
    bool startShown = true;

    /// The control child of that name (deep search), or null.
    TouchControl* FindControl(const std::string& objectName) const;
    /// Creates the default children (see above). Called on Awake when no control exists. A
    /// control whose parent is not an earlier control of the layout goes under the panel.
    void BuildDefaultLayout();

    /// Routes this frame's pointers to the controls (InputSystem, before the kit latches).
    void ProcessPointers();
    /// Joystick state in window pixels (tests, drawing).
    bool joystickActive() const { return mStickPointer != kNone; }
    Vec2 joystickOrigin() const { return mStickOrigin; }
    Vec2 joystickKnob() const { return mStickKnob; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawScreen() override;

private:
    static constexpr int kNone = -1000000;
    void ReleaseAll();
    int mStickPointer = kNone;
    Vec2 mStickOrigin{0, 0}, mStickKnob{0, 0};
    std::map<int, std::string> mPointerButton;  // pointer id -> button it holds
    std::vector<TouchControl*> mControls;       // reused by every frame's search
};

}  // namespace engine
