#pragma once
// TouchControls: the touch-controls kit. Named buttons and two axes, read by the game each frame:
//   buttons: the names the game gives the kit at start (Configure, TouchControlsSetup);
//   axes "Horizontal", "Vertical" (-1..1).
//   TouchControls::GetButtonDown("Jump")  true only in the frame the button went down
//   TouchControls::GetButton("Jump")      true while it is held
//   TouchControls::GetButtonUp("Jump")    true only in the frame it was let go
// Several sources feed the same button (the on-screen panel, the desktop keyboard map, tests);
// a button is held while any source holds it. States are latched at the start of each frame
// (InputSystem), so a press made between frames reads as pressed during the next frame.
// Tests drive the kit directly: SetButton/PressButton/ReleaseButton/TapButton and SetAxis.
//
// Visibility (of the on-screen panel, TouchControlsPanel): ShowControls() shows it; it fades to
// a faint look after a few idle seconds unless KeepAwake() is called each frame (or it is
// touched).
#include <string>
#include <vector>

namespace engine {

class TouchControlsPanel;
struct TouchControlsSetup;

class TouchControls {
public:
    enum class Source { Script = 0, Keyboard = 1, Touch = 2 };

    /// Sets the game's buttons, keyboard keys and default panel layout, and releases
    /// everything. Called once at start, before the first frame; until then the kit has no
    /// buttons (every name is unknown and logged once).
    static void Configure(const TouchControlsSetup& setup);
    static const TouchControlsSetup& setup();

    static const std::vector<std::string>& ButtonNames();
    static bool IsButtonName(const std::string& name);

    // ---- reading ----
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    /// "Horizontal" or "Vertical", -1..1 (sources are summed and clamped). Unknown: 0.
    static float GetAxis(const std::string& name);

    // ---- feeding ----
    static void SetButton(const std::string& name, bool held, Source source = Source::Script);
    static void PressButton(const std::string& name) { SetButton(name, true); }
    static void ReleaseButton(const std::string& name) { SetButton(name, false); }
    /// Down and up before the next frame: pressed for one frame, released in the following one.
    static void TapButton(const std::string& name);
    static void SetAxis(const std::string& name, float value, Source source = Source::Script);
    /// Latches pressed/held/released for this frame (InputSystem, once per frame).
    static void BeginFrame();
    /// Releases everything and forgets the visibility state.
    static void Reset();

    // ---- visibility of the on-screen panel ----
    static void ShowControls();
    static void HideControls();
    /// Keeps the controls from fading this frame.
    static void KeepAwake();
    static bool controlsShown();
    /// 1 when fully visible, lower while faded, 0 when hidden.
    static float controlsAlpha();
    /// Seconds since the controls were last touched, shown or kept awake.
    static float idleTime();
    /// Advances fading (InputSystem, unscaled seconds).
    static void UpdateFade(float dt);

    static constexpr float kFadeDelay = 3.0f;   ///< idle seconds before fading starts
    static constexpr float kFadedAlpha = 0.45f;  ///< the faded look: still readable on bright stages
    static constexpr float kFadeSpeed = 2.0f;   ///< alpha per second

    /// The panel on screen (the first enabled one), or null.
    static TouchControlsPanel* panel();
    static void SetPanel(TouchControlsPanel* p);
};

}  // namespace engine
