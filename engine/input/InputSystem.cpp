/*
 * Runs the input steps of a frame in the order they depend on each other. Raw input is latched
 * first, because the keyboard map and the panel read this frame's edges and pointers. Both then
 * feed TouchControls, whose own latch comes last so that their changes count in this same frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/input/TouchControlsSetup.h"

namespace engine {

InputSystem& InputSystem::I() {
    static InputSystem s;
    return s;
}

namespace {
void MapKeyboard() {
    using S = TouchControls::Source;
    for (const TouchControlsSetup::KeyBinding& b : TouchControls::setup().keys) {
        // Only edges are forwarded, so keys never fight the other sources' state.
        if (Input::GetKeyDown(b.key)) TouchControls::SetButton(b.button, true, S::Keyboard);
        if (Input::GetKeyUp(b.key)) TouchControls::SetButton(b.button, false, S::Keyboard);
    }
    // The axes are written every frame, zero included, so letting go of a key brings the axis
    // back. Opposite keys cancel (A and D give -1 + 1 = 0), while D and Right together still give
    // 1.
    float h = 0, v = 0;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) h -= 1;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) h += 1;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) v -= 1;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) v += 1;
    TouchControls::SetAxis("Horizontal", h, S::Keyboard);
    TouchControls::SetAxis("Vertical", v, S::Keyboard);
}
}  // namespace

void InputSystem::FrameStart() {
    Input::BeginFrame();
    if (keyboardMap) MapKeyboard();
    if (TouchControlsPanel* p = TouchControls::panel()) p->ProcessPointers();
    TouchControls::UpdateFade(Time::unscaledDeltaTime);
    TouchControls::BeginFrame();
}

}  // namespace engine
