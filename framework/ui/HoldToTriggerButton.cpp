/*
 * Update turns a held press into extra onClick calls. The press zeroes the timer and sets the flag
 * that Update tests; release and disabling clear that flag.
 */
#include "framework/ui/HoldToTriggerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(HoldToTriggerButton)
void HoldToTriggerButton::DescribeFields(engine::ComponentType<HoldToTriggerButton>& t) {
    t.Field("RateTime", &HoldToTriggerButton::RateTime);
}

void HoldToTriggerButton::Awake() {
    mButton = GetComponent<engine::Button>();
    if (!mButton) engine::Log::Warning("[HoldToTriggerButton] '{}' has no button; it will not repeat", gameObject()->name());
    // The negated test also catches NaN, for which RateTime > 0 is false.
    if (!(RateTime > 0)) {
        // A zero period would repeat every frame forever; keep the usual one.
        engine::Log::Warning("[HoldToTriggerButton] '{}': RateTime {} is not positive, using 0.15", gameObject()->name(), RateTime);
        RateTime = 0.15f;
    }
}

void HoldToTriggerButton::OnPointerDown(engine::PointerEventData&) {
    mHoldingTime = 0;
    mOnHold = mButton && mButton->IsInteractable();
}

void HoldToTriggerButton::OnPointerUp(engine::PointerEventData&) { mOnHold = false; }

void HoldToTriggerButton::OnDisable() { mOnHold = false; }

void HoldToTriggerButton::Update() {
    engine::Button* b = mButton.get();
    if (!mOnHold || !b || !b->IsInteractable()) return;
    mHoldingTime += engine::Time::deltaTime;
    if (mHoldingTime >= RateTime) {
        // Subtracting keeps the remainder, so the average rate holds: with a period of 0.15, a
        // timer at 0.17 clicks and goes on from 0.02.
        mHoldingTime -= RateTime;
        b->onClick.Invoke();
    }
}

}  // namespace Corvid
