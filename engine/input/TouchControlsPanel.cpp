/*
 * Turns pointers into button holds and joystick axes under the Touch source, and draws the
 * controls. ProcessPointers gives a new pointer a button or the stick, keeps that choice until the
 * pointer ends, then reports to TouchControls only the buttons whose held state changed.
 * DrawScreen reads the same pointer map and stick state, so the picture follows the touches.
 * Hiding the controls or disabling the panel releases whatever the pointers still hold.
 */
#include "engine/input/TouchControlsPanel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsSetup.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"
#include "engine/render/Typesetter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

OBOL_REGISTER_COMPONENT(TouchControlsPanel)

void TouchControlsPanel::DescribeFields(ComponentType<TouchControlsPanel>& t) {
    t.Field("buildDefaultLayout", &TouchControlsPanel::buildDefaultLayout).Field("startShown", &TouchControlsPanel::startShown);
}

TouchControl* TouchControlsPanel::FindControl(const std::string& objectName) const {
    for (TouchControl* c : gameObject()->GetComponentsInChildren<TouchControl>(true))
        if (c->gameObject()->name() == objectName) return c;
    return nullptr;
}

// Entries are created in list order and looked up by object name, so a parent must come before its
// children: a joystick listed ahead of its region ends up under the panel. If two entries share a
// name, later children attach to the newer one.
void TouchControlsPanel::BuildDefaultLayout() {
    std::map<std::string, Transform*> made;
    for (const TouchControlsSetup::Control& spec : TouchControls::setup().defaultLayout) {
        auto parent = made.find(spec.parent);
        GameObject* go = GameObject::Create(spec.object, parent != made.end() ? parent->second : transform());
        auto* c = go->AddComponent<TouchControl>();
        c->kind = spec.kind;
        c->button = spec.button;
        c->anchor = spec.anchor;
        c->offset = spec.offset;
        c->radius = spec.radius;
        c->region = spec.region;
        made[spec.object] = go->transform();
    }
}

void TouchControlsPanel::Awake() {
    if (buildDefaultLayout && gameObject()->GetComponentsInChildren<TouchControl>(true).empty()) BuildDefaultLayout();
}

void TouchControlsPanel::OnEnable() {
    // The first panel to enable keeps the slot. OnDisable clears it only when it points at this
    // panel, so switching off a second panel leaves the first one registered.
    if (!TouchControls::panel()) TouchControls::SetPanel(this);
    RenderSystem::I().AddScreenPass(this, 100);
    if (startShown) TouchControls::ShowControls();
}

void TouchControlsPanel::OnDisable() {
    ReleaseAll();
    RenderSystem::I().RemoveScreenPass(this);
    if (TouchControls::panel() == this) TouchControls::SetPanel(nullptr);
}

// Two pointers may hold the same button; releasing it twice gives the same result. The axes are
// zeroed only when a pointer owned the stick.
void TouchControlsPanel::ReleaseAll() {
    for (auto& [id, button] : mPointerButton) TouchControls::SetButton(button, false, TouchControls::Source::Touch);
    mPointerButton.clear();
    if (mStickPointer != kNone) {
        TouchControls::SetAxis("Horizontal", 0, TouchControls::Source::Touch);
        TouchControls::SetAxis("Vertical", 0, TouchControls::Source::Touch);
    }
    mStickPointer = kNone;
}

namespace {
// A touch that lands on a raycast target of a canvas drawn over the controls (a tutorial's
// blockers) is that canvas's, not the controls'.
bool CoveredByOverlay(Vec2 windowPos) {
    float h = Canvas::screenSize().y;
    // Pointer positions count y downwards while the raycast counts it upwards, hence the flip: on
    // a screen 1080 high, y 100 becomes 980.
    GameObject* hit = EventSystem::I().Raycast({windowPos.x, h - windowPos.y});
    // The hit object may sit deep inside its canvas, so the whole parent chain is searched. A
    // nested canvas without the flag does not end the search.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->overTouchControls) return true;
    return false;
}
}  // namespace

void TouchControlsPanel::ProcessPointers() {
    if (!TouchControls::controlsShown()) {
        // Controls hidden in the middle of a touch would otherwise leave a button or an axis held.
        ReleaseAll();
        return;
    }
    std::vector<TouchControl*>& controls = mControls;
    gameObject()->GetComponentsInChildren<TouchControl>(controls, false);
    // The buttons held before and after this frame's pointers are compared as sets of names. With
    // two fingers on one button, lifting the first changes neither set, so the button stays held.
    std::set<std::string> before;
    for (auto& [id, b] : mPointerButton) before.insert(b);
    for (const Pointer& p : Input::pointers()) {
        bool ending = p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
        // A pointer is assigned only in its Began phase. Sliding off a button therefore keeps it
        // held, and a touch that began on an overlay does nothing for the rest of its life.
        if (p.phase == PointerPhase::Began && !CoveredByOverlay(p.position)) {
            TouchControls::KeepAwake();
            TouchControl* hit = nullptr;
            // Buttons are tried before regions, so a button lying inside the joystick region still
            // gets its touch. Among overlapping buttons the first in search order wins.
            for (TouchControl* c : controls)
                if (c->kind == TouchControl::Kind::Button && c->Contains(p.position)) {
                    hit = c;
                    break;
                }
            if (hit) {
                mPointerButton[p.id] = hit->button;
            } else {
                TouchControl* region = nullptr;
                for (TouchControl* c : controls)
                    if (c->kind == TouchControl::Kind::Region && c->Contains(p.position)) region = c;
                // One pointer owns the stick at a time. A second touch in the region does nothing:
                // it neither moves the stick nor presses the background button.
                if (region && mStickPointer == kNone) {
                    mStickPointer = p.id;
                    // The stick is centred where the finger lands, so the axes start at zero
                    // wherever in the region that is.
                    mStickOrigin = mStickKnob = p.position;
                } else if (!region && !TouchControls::setup().backgroundButton.empty()) {
                    mPointerButton[p.id] = TouchControls::setup().backgroundButton;
                }
            }
        }
        if (p.id == mStickPointer) {
            TouchControls::KeepAwake();
            if (ending) {
                mStickPointer = kNone;
                TouchControls::SetAxis("Horizontal", 0, TouchControls::Source::Touch);
                TouchControls::SetAxis("Vertical", 0, TouchControls::Source::Touch);
            } else {
                TouchControl* stick = nullptr;
                TouchControl* region = nullptr;
                for (TouchControl* c : controls) {
                    if (c->kind == TouchControl::Kind::Joystick) stick = c;
                    if (c->kind == TouchControl::Kind::Region) region = c;
                }
                float radius = stick ? stick->ScreenRadius() : 100.0f;
                float dead = region ? region->deadZone : 0.15f;
                Vec2 d = p.position - mStickOrigin;
                float len = std::sqrt(d.x * d.x + d.y * d.y);
                // The knob stays within the stick's radius. With radius 100, a drag of (300, 400)
                // is 500 long and shrinks to (60, 80), which gives Horizontal 0.6 and Vertical
                // -0.8.
                if (len > radius) d = d / len * radius;
                mStickKnob = mStickOrigin + d;
                float mag = std::min(len, radius) / radius;
                Vec2 axis{0, 0};
                // Inside the dead zone both axes are zero. Outside it the value is not rescaled:
                // with a dead zone of 0.15 and radius 100, 15 pixels give 0 and 16 pixels give
                // 0.16.
                if (mag > dead && len > 0) axis = d / radius;
                TouchControls::SetAxis("Horizontal", axis.x, TouchControls::Source::Touch);
                TouchControls::SetAxis("Vertical", -axis.y, TouchControls::Source::Touch);  // screen y is down
            }
        }
        // This only drops the pointer's claim; the release itself is sent by the comparison below,
        // once no other pointer holds the button.
        if (ending) mPointerButton.erase(p.id);
    }
    std::set<std::string> after;
    for (auto& [id, b] : mPointerButton) after.insert(b);
    for (auto& b : before)
        if (!after.count(b)) TouchControls::SetButton(b, false, TouchControls::Source::Touch);
    for (auto& b : after)
        if (!before.count(b)) TouchControls::SetButton(b, true, TouchControls::Source::Touch);
}

namespace {
// The dark of the controls' discs: a deep navy, close to the HUD's panels.
constexpr Color kShade{0.04f, 0.06f, 0.14f, 1.0f};
}  // namespace

void TouchControlsPanel::DrawScreen() {
    float alpha = TouchControls::controlsAlpha();
    if (alpha <= 0) return;
    std::set<std::string> held;
    // Only touch holds light a button up, not keyboard or script ones. Controls that share a
    // button name light up together.
    for (auto& [id, b] : mPointerButton) held.insert(b);
    TextSettings ts;
    ts.alignment = TextAlign::MiddleCenter;
    ts.bold = true;
    // The list is collected again because controls may have changed since the pointers were
    // processed.
    gameObject()->GetComponentsInChildren<TouchControl>(mControls, false);
    for (TouchControl* c : mControls) {
        Vec2 center = c->ScreenCenter();
        float r = c->ScreenRadius();
        switch (c->kind) {
            case TouchControl::Kind::Region: break;  // invisible: only its joystick shows
            case TouchControl::Kind::Joystick: {
                // While held, the stick is drawn where the touch began; at rest it returns to the
                // control's own place.
                Vec2 base = joystickActive() ? mStickOrigin : center;
                Vec2 knob = joystickActive() ? mStickKnob : center;
                // A dark disc under a light rim reads on bright and dark stages alike.
                Shapes::Circle(base, r, {kShade.r, kShade.g, kShade.b, 0.32f * alpha});
                Shapes::Ring(base, r, std::max(2.0f, r * 0.05f), {1, 1, 1, 0.7f * alpha});
                Shapes::Circle(knob, r * 0.45f, {1, 1, 1, 0.6f * alpha});
                Shapes::Ring(knob, r * 0.45f, std::max(2.0f, r * 0.03f), {kShade.r, kShade.g, kShade.b, 0.45f * alpha});
                break;
            }
            case TouchControl::Kind::Button: {
                bool down = held.count(c->button) > 0;
                // Held: the disc lights up; idle: dark glass with a light inner glow and rim.
                if (down)
                    Shapes::Circle(center, r, {1, 1, 1, 0.45f * alpha});
                else
                    Shapes::Circle(center, r, {kShade.r, kShade.g, kShade.b, 0.36f * alpha});
                Shapes::Circle(center, r * 0.84f, {1, 1, 1, 0.08f * alpha});
                Shapes::Ring(center, r, std::max(2.0f, r * 0.06f), {1, 1, 1, 0.75f * alpha});
                const std::string& caption = c->label.empty() ? c->button : c->label;
                // The caption is drawn twice, first as a dark shadow shifted down and right, then
                // in white. At radius 100 the shift is 2 pixels and the font size 38; the minimums
                // keep small buttons readable.
                float drop = std::max(1.0f, r * 0.02f);
                ts.fontSize = std::max(8.0f, r * 0.38f);
                ts.color = {0, 0, 0, 0.55f * alpha};
                Typesetter::Draw(caption, {center.x - r + drop, center.y - r + drop, 2 * r, 2 * r}, ts);
                ts.color = {1, 1, 1, 0.95f * alpha};
                Typesetter::Draw(caption, {center.x - r, center.y - r, 2 * r, 2 * r}, ts);
                break;
            }
        }
    }
}

}  // namespace engine
