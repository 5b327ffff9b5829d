#pragma once
// Button: a clickable rectangle. A tap (press and release over it) or Press() runs onClick
// while the button is interactable: its own flag and every canvas group above allow it. The
// tint transition colours the target graphic for the normal, highlighted, pressed and disabled
// states, fading over fadeDuration of unscaled time.
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
    OBOL_COMPONENT(Button)
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic the tint applies to; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    ClickEvent onClick;

    /// interactable and allowed by the canvas groups above.
    bool IsInteractable() const;
    void SetInteractable(bool v) { interactable = v; }
    /// A click from code: runs onClick when the button is active and interactable. Returns
    /// whether it ran.
    bool Press();
    State state() const;
    bool isPointerDown() const { return mDown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    Graphic* Target() const;
    void ApplyTint(bool instant);
    Color mFrom{1, 1, 1, 1}, mTo{1, 1, 1, 1};
    float mFadeTime = 0;
    State mShown = State::Normal;
    bool mDown = false, mInside = false;
};

}  // namespace engine
