/*
 * Turns pointer events into clicks and a tint that follows the button's state. The handlers only
 * record mDown and mInside; state() derives the state from them, and Update starts a fade through
 * ApplyTint whenever it differs from mShown. Clicks take a separate path through Press(), which
 * checks again that the button may act.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

OBOL_REGISTER_COMPONENT(Button)
void Button::DescribeFields(ComponentType<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Custom("transition",
                [](Button& b, const json& j, BuildContext&) {
                    // Only these two exact names are accepted; other text throws instead of
                    // keeping the default.
                    std::string s = j.get<std::string>();
                    if (s == "None") b.transition = Transition::None;
                    else if (s == "ColorTint") b.transition = Transition::ColorTint;
                    else throw std::invalid_argument("unknown transition " + s);
                })
        .Ref("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("fadeDuration", &Button::fadeDuration);
}

Graphic* Button::Target() const {
    // Looked up on each call, so the object's own graphic takes over when targetGraphic is empty.
    // The result can still be null.
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    // Sliding off while held shows Normal, and sliding back shows Pressed again, because mDown
    // lasts until the release.
    if (mDown && mInside) return State::Pressed;
    if (mInside) return State::Highlighted;
    return State::Normal;
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() { mShown = state(); }

void Button::OnEnable() { ApplyTint(true); }

void Button::OnDisable() {
    // Otherwise a button disabled in mid-press would come back as pressed.
    mDown = mInside = false;
    if (Graphic* g = Target(); g && transition == Transition::ColorTint) g->tint = normalColor;
}

void Button::ApplyTint(bool instant) {
    Graphic* g = Target();
    // Recorded before the early return, so Update does not call this again each frame when there
    // is nothing to tint.
    mShown = state();
    if (!g || transition != Transition::ColorTint) return;
    Color want = normalColor;
    switch (mShown) {
        case State::Normal: want = normalColor; break;
        case State::Highlighted: want = highlightedColor; break;
        case State::Pressed: want = pressedColor; break;
        case State::Disabled: want = disabledColor; break;
    }
    if (instant || fadeDuration <= 0) {
        g->tint = want;
        // Marks the fade as finished, so Update leaves the tint alone.
        mFadeTime = fadeDuration;
        mFrom = mTo = want;
        return;
    }
    // Starting from the tint on screen lets a fade interrupted halfway turn without a jump.
    mFrom = g->tint;
    mTo = want;
    mFadeTime = 0;
}

void Button::Update() {
    if (state() != mShown) ApplyTint(false);
    Graphic* g = Target();
    if (!g || transition != Transition::ColorTint || mFadeTime >= fadeDuration) return;
    // With fadeDuration 0.1, a frame of 0.025 seconds moves the tint a quarter of the way: from 1
    // towards 0.78 that is 0.945.
    mFadeTime += Time::unscaledDeltaTime;
    g->tint = Color::Lerp(mFrom, mTo, fadeDuration > 0 ? mFadeTime / fadeDuration : 1.0f);
}

void Button::OnPointerDown(PointerEventData&) {
    mDown = true;
    // A press counts as inside even if no enter event came before it.
    mInside = true;
}
void Button::OnPointerUp(PointerEventData&) { mDown = false; }
void Button::OnPointerEnter(PointerEventData&) { mInside = true; }
void Button::OnPointerExit(PointerEventData&) { mInside = false; }
void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
