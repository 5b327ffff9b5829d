/*
 * Turns events that arrive at any moment into one steady snapshot per frame. The feeding calls
 * change raw key, mouse and pointer state; BeginFrame latches the buttons and rebuilds the frame's
 * pointer list from the raw one, and the readers see that result until the next BeginFrame. The
 * mouse position is the exception, as it changes as soon as it is fed. All of it shares one static
 * State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/input/EdgeState.h"

namespace engine {

namespace {
// The two flags carry an entry through its life: fresh gives Began, neither gives Moved or
// Stationary, and ended without fresh gives Ended, after which the entry is removed.
struct RawPointer {
    int id;
    Vec2 position, start, lastLatched;
    bool ended = false;   // lifted since the last latch
    bool fresh = true;    // not yet seen by a latch
};
struct State {
    std::array<EdgeState, static_cast<size_t>(Key::Count)> keys;
    std::vector<RawPointer> raw;
    std::vector<Pointer> frame;
    EdgeState mouse;
    Vec2 mousePos{0, 0};
};
State& S() {
    static State s;
    return s;
}
EdgeState& K(Key k) { return S().keys[static_cast<size_t>(k)]; }
}  // namespace

// The range test keeps Unknown, Count and stray values from being used as an index into the key
// array.
bool Input::GetKey(Key k) { return k > Key::Unknown && k < Key::Count && K(k).held(); }
bool Input::GetKeyDown(Key k) { return k > Key::Unknown && k < Key::Count && K(k).down(); }
bool Input::GetKeyUp(Key k) { return k > Key::Unknown && k < Key::Count && K(k).up(); }
bool Input::BackKey() { return GetKey(Key::Escape) || GetKey(Key::AndroidBack); }
bool Input::BackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::AndroidBack); }

const std::vector<Pointer>& Input::pointers() { return S().frame; }
// The result points into the frame list, so it is valid only until the next BeginFrame or Reset.
// Null means no pointer with this id in this frame.
const Pointer* Input::FindPointer(int id) {
    for (auto& p : S().frame)
        if (p.id == id) return &p;
    return nullptr;
}
Vec2 Input::mousePosition() { return S().mousePos; }
bool Input::GetMouseButton() { return S().mouse.held(); }
bool Input::GetMouseButtonDown() { return S().mouse.down(); }
bool Input::GetMouseButtonUp() { return S().mouse.up(); }

void Input::SetKey(Key k, bool down) {
    if (k > Key::Unknown && k < Key::Count) K(k).Set(down);
}

void Input::PointerDown(int id, Vec2 position, bool isMouse) {
    auto& s = S();
    // A finger that lifts and lands again before the next latch replaces its old entry, so that id
    // goes straight to Began with no Ended between. An ended entry that is still fresh stays,
    // because its Began has not been reported yet.
    std::erase_if(s.raw, [id](const RawPointer& p) { return p.id == id && p.ended && !p.fresh; });
    for (auto& p : s.raw)
        if (p.id == id && !p.ended) {  // a second down without an up: treat as a move
            p.position = position;
            return;
        }
    s.raw.push_back({id, position, position, position, false, true});
    if (isMouse || id == kMouseId) {
        s.mouse.Set(true);
        s.mousePos = position;
    }
}

void Input::PointerMove(int id, Vec2 position) {
    auto& s = S();
    // Ended entries are skipped so that the position of the lift stays final. With no button held
    // the mouse has no entry here, and only mousePos follows it.
    for (auto& p : s.raw)
        if (p.id == id && !p.ended) p.position = position;
    if (id == kMouseId) s.mousePos = position;
}

void Input::PointerUp(int id, Vec2 position) {
    auto& s = S();
    for (auto& p : s.raw)
        if (p.id == id && !p.ended) {
            p.position = position;
            p.ended = true;
        }
    if (id == kMouseId) {
        s.mouse.Set(false);
        s.mousePos = position;
    }
}

// Marks the pointers instead of erasing them, so readers still get an Ended phase and can let go
// of what they track. Keys are left as they are.
void Input::CancelPointers() {
    auto& s = S();
    for (auto& p : s.raw) p.ended = true;
    s.mouse.Set(false);
}

void Input::SetMousePosition(Vec2 p) { S().mousePos = p; }

void Input::BeginFrame() {
    auto& s = S();
    for (auto& k : s.keys) k.Latch();
    s.mouse.Latch();
    s.frame.clear();
    for (auto& r : s.raw) {
        Pointer p;
        p.id = r.id;
        p.position = r.position;
        p.startPosition = r.start;
        // Movement counts from the last latch, or from the landing point for a new pointer: down
        // at (10, 10) and moved to (14, 10) before the first latch gives Began with a delta of (4,
        // 0).
        p.delta = r.position - r.lastLatched;
        p.isMouse = r.id == kMouseId;
        if (r.fresh) p.phase = PointerPhase::Began;  // a tap within one frame is Began here, Ended next
        else if (r.ended) p.phase = PointerPhase::Ended;
        else p.phase = (p.delta.x != 0 || p.delta.y != 0) ? PointerPhase::Moved : PointerPhase::Stationary;
        r.lastLatched = r.position;
        s.frame.push_back(p);
    }
    // Pointers reported as Ended this frame are gone next frame; fresh ones that already
    // ended report Ended next frame.
    std::erase_if(s.raw, [](const RawPointer& r) { return r.ended && !r.fresh; });
    // Must come after the removal above. Cleared earlier, a tap that began and ended between two
    // frames would be erased now and never report Ended.
    for (auto& r : s.raw) r.fresh = false;
}

// Drops the state without reporting releases: held keys give no up edge and pointers vanish
// without an Ended phase.
void Input::Reset() {
    auto& s = S();
    for (auto& k : s.keys) k.Reset();
    s.mouse.Reset();
    s.raw.clear();
    s.frame.clear();
}

const char* Input::KeyName(Key k) {
    static const char* names[] = {
        "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
        "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Escape",
        "Return", "Backspace", "Tab", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "Left", "Right", "Up",
        "Down", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "AndroidBack"};
    // Catches a key added without a name, but not names in the wrong order; the table must follow
    // the order of the Key enum.
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(Key::Count));
    size_t i = static_cast<size_t>(k);
    return i < static_cast<size_t>(Key::Count) ? names[i] : "Unknown";
}

}  // namespace engine
