#pragma once
// ScrollRect: a scroll view. Dragging moves the content rectangle inside the viewport along the
// allowed axes; with inertia it glides on after the release and slows down. Clamped movement
// keeps the content covering the viewport (content smaller than the viewport sits at the top
// left). normalizedPosition is 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    OBOL_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    /// The visible window; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// Raised with the normalized position whenever the content moves.
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vec2 velocity() const { return mVelocity; }
    void StopMovement() { mVelocity = {0, 0}; }
    bool dragging() const { return mDragging; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    /// Content and view bounds in the viewport's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    /// Moves the content by delta (viewport space), clamped when asked; returns the move made.
    Vec2 MoveContent(Vec2 delta, bool clamp);
    Vec2 ClampDelta(Vec2 delta) const;
    Vec2 PointerInView(Vec2 screen) const;

    bool mDragging = false;
    Vec2 mVelocity{0, 0};
    Vec2 mPrevContentPos{0, 0};
};

}  // namespace engine
