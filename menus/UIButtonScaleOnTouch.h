#pragma once
// UIButtonScaleOnTouch: a button that grows to ScaleRatio times its resting scale while held and
// shrinks back on release, over ScaleSpeed seconds of real time (so also while the game is
// paused). A press on a button that is not interactable does nothing.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

namespace obol {

class UIButtonScaleOnTouch : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
    OBOL_COMPONENT(UIButtonScaleOnTouch)
  public:
    /// The pressed scale, relative to the resting one, per axis.
    engine::Vec3 ScaleRatio{1.15f, 1.15f, 1.0f};
    /// Seconds of a full grow or shrink; 0 or less jumps at once.
    float ScaleSpeed = 0.08f;

    bool onSelect() const { return mOnSelect; }
    float scaleProgress() const { return mScaleProgress; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

  private:
    engine::Ref<engine::Button> mButton;
    bool mOnSelect = false;
    engine::Vec3 mOriginScale{1, 1, 1}, mScaleTo{1, 1, 1};
    float mScaleProgress = 0;
};

}  // namespace obol
