#pragma once
// HoldToTriggerButton: repeats the button's click while it is held: RateTime after the press
// and every RateTime after that (scaled time, at most one repeat per frame), the button's click
// listeners run as on a tap. The release still clicks as usual. No time accumulates while the
// button is not interactable. Needs a Button on the same object.
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace Corvid {

class HoldToTriggerButton : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
    OBOL_COMPONENT(HoldToTriggerButton)
public:
    float RateTime = 0.15f;

    bool onHold() const { return mOnHold; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Ref<engine::Button> mButton;
    bool mOnHold = false;
    float mHoldingTime = 0;
};

}  // namespace Corvid
