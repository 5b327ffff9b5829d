#pragma once
// EventSystem: turns pointer input into UI events. The platform backend and tests inject
// pointer input with PointerDown/Move/Up (screen pixels, origin lower-left, y up); the events
// are dispatched at the start of the next frame (or at once with Process()):
//   down  -> OnPointerDown on the pressed object, enter/exit as the hovered object changes
//   move  -> once the pointer has moved dragThreshold pixels from the press: OnBeginDrag, then
//            OnDrag on each move; if the drag goes to another object than the press, the press
//            gets OnPointerUp and no click
//   up    -> OnPointerUp, OnPointerClick when released over the pressed object, OnEndDrag
// The hit object is the top-most raycast target under the pointer: canvases by sorting order,
// then sibling order (later siblings on top).
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class GameObject;

class EventSystem {
public:
    static EventSystem& I();

    /// Pixels a pointer must move from its press before a drag starts.
    float pixelDragThreshold = 10.0f;

    // ---- injection (backend and tests) ----
    void PointerDown(int pointerId, Vec2 screenPos);
    void PointerMove(int pointerId, Vec2 screenPos);
    void PointerUp(int pointerId, Vec2 screenPos);
    /// The press ends without a click (focus lost, touch cancelled) and nothing stays hovered.
    void PointerCancel(int pointerId, Vec2 screenPos);
    /// A touch lifted: nothing stays hovered by it (a mouse keeps hovering).
    void PointerLeave(int pointerId);
    /// Dispatches everything injected so far. The UI system calls it every frame.
    void Process();
    /// Forgets pointers and queued input (a test or a scene reset).
    void Reset();

    /// Graphics under a screen point, top-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPos) const;
    /// The top-most hit object, or null.
    GameObject* Raycast(Vec2 screenPos) const;
    /// Graphics of every enabled root canvas in drawing order (bottom first).
    static std::vector<Graphic*> GraphicsInDrawOrder();
    /// Position of the last pointer event (any pointer).
    Vec2 lastPointerPosition() const { return mLastPosition; }
    bool IsPointerPressed(int pointerId) const;

private:
    enum class Kind { Down, Move, Up, Cancel, Leave };
    struct Input {
        Kind kind;
        int id;
        Vec2 pos;
    };
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, click, drag, hover;
        std::vector<Ref<GameObject>> hovered;  // the hovered chain, hit object first
        bool down = false;
    };
    void HandleDown(Pointer& p, Vec2 pos);
    void HandleMove(Pointer& p, Vec2 pos);
    void HandleUp(Pointer& p, Vec2 pos, bool cancelled);
    void UpdateHover(Pointer& p, GameObject* hit);

    std::deque<Input> mQueue;
    std::map<int, Pointer> mPointers;
    Vec2 mLastPosition{0, 0};
};

}  // namespace engine
