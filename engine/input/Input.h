#pragma once
// Input: the keyboard, the pointers (touches and the mouse) and the back key, as seen by this
// frame. The platform feeds raw events; InputSystem latches them at the start of every frame,
// so "down"/"up" are true during exactly one frame. Positions are window pixels, top-left
// origin, y down. Tests feed events the same way the platform does.
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Pointer {
    int id = 0;           ///< finger id, or kMouseId for the mouse's left button
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
    Vec2 delta{0, 0};     ///< movement since the last frame
    PointerPhase phase = PointerPhase::Began;
    bool isMouse = false;
};

class Input {
public:
    static constexpr int kMouseId = -1;

    // ---- reading (during a frame) ----
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    /// The back key (Escape or the Android back button) is held down.
    static bool BackKey();
    /// The back key went down this frame.
    static bool BackKeyDown();
    /// Pointers of this frame, including the ones that ended this frame (phase Ended).
    static const std::vector<Pointer>& pointers();
    static const Pointer* FindPointer(int id);
    static Vec2 mousePosition();
    static bool GetMouseButton();
    static bool GetMouseButtonDown();
    static bool GetMouseButtonUp();

    // ---- feeding (platform, tests) ----
    static void SetKey(Key k, bool down);
    static void PointerDown(int id, Vec2 position, bool isMouse = false);
    static void PointerMove(int id, Vec2 position);
    static void PointerUp(int id, Vec2 position);
    /// Every pointer ends (focus lost).
    static void CancelPointers();
    static void SetMousePosition(Vec2 p);

    /// Latches this frame's states (InputSystem calls it first thing each frame).
    static void BeginFrame();
    /// Forgets everything (tests, focus loss).
    static void Reset();
    static const char* KeyName(Key k);
};

}  // namespace engine
