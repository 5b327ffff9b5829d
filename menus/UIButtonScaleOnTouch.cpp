/*
 * Turns pointer presses into a smooth change of the button's scale. The pointer handlers set a
 * flag, and Update moves a progress value towards 1 or 0 by it and blends the two scales stored in
 * Awake. Awake therefore has to see the transform at its resting scale.
 */
#include "menus/UIButtonScaleOnTouch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace obol {

OBOL_REGISTER_COMPONENT(UIButtonScaleOnTouch)
void UIButtonScaleOnTouch::DescribeFields(engine::ComponentType<UIButtonScaleOnTouch>& t) {
    t.Field("ScaleRatio", &UIButtonScaleOnTouch::ScaleRatio)
        .Field("ScaleSpeed", &UIButtonScaleOnTouch::ScaleSpeed);
}

void UIButtonScaleOnTouch::Awake() {
    mButton = GetComponent<engine::Button>();
    mOriginScale = transform()->localScale();
    mScaleTo = mOriginScale * ScaleRatio;
}

void UIButtonScaleOnTouch::OnEnable() {
    // A disable in mid-press leaves the element partly grown, so each enable starts from rest
    // again.
    transform()->SetLocalScale(mOriginScale);
    mOnSelect = false;
    mScaleProgress = 0;
}

void UIButtonScaleOnTouch::OnDisable() {
    mOnSelect = false;
}

void UIButtonScaleOnTouch::OnPointerDown(engine::PointerEventData&) {
    mOnSelect = mButton && mButton->IsInteractable();
}

void UIButtonScaleOnTouch::OnPointerUp(engine::PointerEventData&) {
    mOnSelect = false;
}

void UIButtonScaleOnTouch::Update() {
    const float before = mScaleProgress;
    if (ScaleSpeed <= 0) {
        mScaleProgress = mOnSelect ? 1.0f : 0.0f;
    } else {
        // With ScaleSpeed 0.08, a 0.016 s frame moves progress by 0.2, so a full grow takes five
        // frames.
        const float step = engine::Time::unscaledDeltaTime / ScaleSpeed;
        mScaleProgress = std::clamp(mScaleProgress + (mOnSelect ? step : -step), 0.0f, 1.0f);
    }
    if (mScaleProgress == before) return;  // at rest: the scale is left alone
    transform()->SetLocalScale(mOriginScale + (mScaleTo - mOriginScale) * mScaleProgress);
}

}  // namespace obol
