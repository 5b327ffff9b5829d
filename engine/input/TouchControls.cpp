/*
 * Merges button and axis input from several sources and fades the on-screen controls when they are
 * idle. Each source writes its own slot, so one source cannot release what another still holds.
 * BeginFrame turns the slots into the values that the getters return for the frame. The fade runs
 * separately, driven by an idle time that touch presses and KeepAwake set back to zero.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/EdgeState.h"
#include "engine/input/TouchControlsSetup.h"

namespace engine {

namespace {
// Source values are cast to int and used as indexes into arrays of this size, so each one must be
// below it.
constexpr int kSources = 3;
struct Button {
    std::array<bool, kSources> held{};
    EdgeState state;
};
struct Axis {
    std::array<float, kSources> value{};
    float latched = 0;
};
struct State {
    TouchControlsSetup setup;
    std::map<std::string, Button> buttons;
    std::map<std::string, Axis> axes;
    bool shown = false;
    float alpha = 0;
    float idle = 0;
    bool keepAwake = false;
    TouchControlsPanel* panel = nullptr;
    std::set<std::string> warned;
    State() {
        // Indexing a map creates the entry. These are the only axes that GetAxis and SetAxis
        // accept, since nothing else adds one.
        axes["Horizontal"];
        axes["Vertical"];
    }
};
State& S() {
    static State s;
    return s;
}
Button* FindButton(const std::string& name) {
    auto& s = S();
    auto it = s.buttons.find(name);
    if (it != s.buttons.end()) return &it->second;
    // The insert succeeds only the first time, so a wrong name queried every frame logs once. Axis
    // names share this set, and Configure empties it.
    if (s.warned.insert(name).second) Log::Warning("[TouchControls] no button named '{}'", name);
    return nullptr;
}
}  // namespace

// Rebuilds the button map from the setup's names, so earlier buttons and their held state are
// gone. The final Reset also zeroes the axes and hides the controls; the panel pointer is kept.
void TouchControls::Configure(const TouchControlsSetup& setup) {
    auto& s = S();
    s.setup = setup;
    s.buttons.clear();
    for (auto& n : setup.buttons) s.buttons[n];
    s.warned.clear();
    Reset();
}

const TouchControlsSetup& TouchControls::setup() { return S().setup; }

const std::vector<std::string>& TouchControls::ButtonNames() { return S().setup.buttons; }

bool TouchControls::IsButtonName(const std::string& name) {
    auto& n = ButtonNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

bool TouchControls::GetButtonDown(const std::string& name) {
    auto* b = FindButton(name);
    return b && b->state.down();
}
bool TouchControls::GetButton(const std::string& name) {
    auto* b = FindButton(name);
    return b && b->state.held();
}
bool TouchControls::GetButtonUp(const std::string& name) {
    auto* b = FindButton(name);
    return b && b->state.up();
}

float TouchControls::GetAxis(const std::string& name) {
    auto& s = S();
    auto it = s.axes.find(name);
    if (it == s.axes.end()) {
        if (s.warned.insert(name).second) Log::Warning("[TouchControls] no axis named '{}'", name);
        return 0;
    }
    return it->second.latched;
}

void TouchControls::SetButton(const std::string& name, bool held, Source source) {
    auto* b = FindButton(name);
    if (!b) return;
    b->held[static_cast<int>(source)] = held;
    // The button is down while at least one source holds it. If Keyboard and Touch both hold it
    // and Touch lets go, the result stays true and no up edge occurs.
    bool any = std::any_of(b->held.begin(), b->held.end(), [](bool h) { return h; });
    b->state.Set(any);
    if (held && source == Source::Touch) S().idle = 0;
}

// Works because EdgeState remembers a press released before the latch: the next BeginFrame reads
// down and held, the one after reads up. While another source holds the button, the tap makes no
// edge.
void TouchControls::TapButton(const std::string& name) {
    SetButton(name, true);
    SetButton(name, false);
}

void TouchControls::SetAxis(const std::string& name, float value, Source source) {
    auto& s = S();
    auto it = s.axes.find(name);
    if (it == s.axes.end()) {
        if (s.warned.insert(name).second) Log::Warning("[TouchControls] no axis named '{}'", name);
        return;
    }
    // Stays in the slot until this source writes again, so a source has to send 0 to let go of the
    // axis.
    it->second.value[static_cast<int>(source)] = std::clamp(value, -1.0f, 1.0f);
}

void TouchControls::BeginFrame() {
    auto& s = S();
    for (auto& [n, b] : s.buttons) b.state.Latch();
    for (auto& [n, a] : s.axes) {
        // Sources add up before the clamp: 1 and 0.5 give 1, while -1 and 0.5 give -0.5.
        float sum = 0;
        for (float v : a.value) sum += v;
        a.latched = std::clamp(sum, -1.0f, 1.0f);
    }
}

// Entries are overwritten rather than erased, so the names stay valid. Held buttons return to idle
// without an up edge.
void TouchControls::Reset() {
    auto& s = S();
    for (auto& [n, b] : s.buttons) b = Button{};
    for (auto& [n, a] : s.axes) a = Axis{};
    s.shown = false;
    s.alpha = 0;
    s.idle = 0;
    s.keepAwake = false;
}

void TouchControls::ShowControls() {
    auto& s = S();
    s.shown = true;
    s.alpha = 1;
    s.idle = 0;
}

void TouchControls::HideControls() {
    auto& s = S();
    s.shown = false;
    s.alpha = 0;
}

// The request lasts for one UpdateFade, which clears the flag, so a caller must repeat it each
// frame to hold off the fade.
void TouchControls::KeepAwake() {
    auto& s = S();
    s.keepAwake = true;
    s.idle = 0;
    if (s.shown) s.alpha = 1;
}

bool TouchControls::controlsShown() { return S().shown; }
float TouchControls::controlsAlpha() { return S().shown ? S().alpha : 0.0f; }
float TouchControls::idleTime() { return S().idle; }

void TouchControls::UpdateFade(float dt) {
    auto& s = S();
    if (!s.shown) return;
    if (s.keepAwake) {
        s.keepAwake = false;
        s.idle = 0;
        s.alpha = 1;
        return;
    }
    // The exact comparison works because idle is assigned a literal 0 on a touch press and
    // otherwise only grows by dt.
    if (s.idle == 0) s.alpha = 1;  // touched this frame
    s.idle += dt;
    // Past the delay, alpha falls in proportion to dt and stops at kFadedAlpha, so idle controls
    // dim to that level but no further.
    if (s.idle > kFadeDelay) s.alpha = std::max(kFadedAlpha, s.alpha - kFadeSpeed * dt);
}

TouchControlsPanel* TouchControls::panel() { return S().panel; }
// Stores the pointer without taking ownership. Null is allowed and means that there is no panel.
void TouchControls::SetPanel(TouchControlsPanel* p) { S().panel = p; }

}  // namespace engine
