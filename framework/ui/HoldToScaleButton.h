#pragma once
// HoldToScaleButton: shows the button at ScaleValue (an absolute scale) while a press that began
// on the interactable button lasts and the pointer is over it; back to the scale it woke with
// when the pointer leaves, on release, and when the component is disabled (a screen closed
// during a press reopens unscaled). Needs a Button on the same object.
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace Corvid {

class HoldToScaleButton : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
    OBOL_COMPONENT(HoldToScaleButton)
public:
    engine::Vec3 ScaleValue{1.2f, 1.2f, 1.2f};

    bool onHold() const { return mOnHold; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Vec3 mBaseScale{1, 1, 1};
    bool mOnHold = false;
    engine::Ref<engine::Button> mButton;
};

}  // namespace Corvid
