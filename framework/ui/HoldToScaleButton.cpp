/*
 * One flag, mOnHold, links the pointer events: a press sets it, release or disabling clears it,
 * and entering or leaving changes the scale only while it is set. Every way back uses the scale
 * recorded in Awake.
 */
#include "framework/ui/HoldToScaleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(HoldToScaleButton)
void HoldToScaleButton::DescribeFields(engine::ComponentType<HoldToScaleButton>& t) {
    t.Field("ScaleValue", &HoldToScaleButton::ScaleValue);
}

void HoldToScaleButton::Awake() {
    mBaseScale = transform()->localScale();
    mButton = GetComponent<engine::Button>();
    if (!mButton) engine::Log::Warning("[HoldToScaleButton] '{}' has no button; it will not scale", gameObject()->name());
}

void HoldToScaleButton::OnDisable() {
    mOnHold = false;
    transform()->SetLocalScale(mBaseScale);
}

void HoldToScaleButton::OnPointerDown(engine::PointerEventData&) {
    // A press while the button is missing or not interactable leaves the flag false, so a later
    // enter cannot enlarge it.
    mOnHold = mButton && mButton->IsInteractable();
    if (mOnHold) transform()->SetLocalScale(ScaleValue);
}

void HoldToScaleButton::OnPointerUp(engine::PointerEventData&) {
    mOnHold = false;
    transform()->SetLocalScale(mBaseScale);
}

void HoldToScaleButton::OnPointerEnter(engine::PointerEventData&) {
    if (mOnHold) transform()->SetLocalScale(ScaleValue);
}

void HoldToScaleButton::OnPointerExit(engine::PointerEventData&) {
    // The flag stays set, so sliding back onto the button enlarges it again without a new press.
    if (mOnHold) transform()->SetLocalScale(mBaseScale);
}

}  // namespace Corvid
