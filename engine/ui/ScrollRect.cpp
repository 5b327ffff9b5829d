/*
 * Turns pointer drags into movement of the content rectangle and lets it glide on afterwards. Drag
 * events are converted to the viewport's local space, where Bounds, ClampDelta and the velocity
 * also work; MoveContent alone converts to the content's parent space and raises onValueChanged.
 * OnDrag gathers the velocity that LateUpdate spends once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(ScrollRect)
void ScrollRect::DescribeFields(ComponentType<ScrollRect>& t) {
    t.Ref("content", &ScrollRect::content)
        .Ref("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Custom("movementType",
                [](ScrollRect& s, const json& j, BuildContext&) {
                    std::string v = j.get<std::string>();
                    if (v == "Clamped") s.movementType = MovementType::Clamped;
                    else if (v == "Unrestricted") s.movementType = MovementType::Unrestricted;
                    else throw std::invalid_argument("unknown movement type " + v);
                })
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return false;
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Seeded inside out so the first corner sets both ends. The result is the upright box around
    // the four corners in view space, which covers scaled or rotated content too.
    Vec2 mn(1e30f), mx(-1e30f);
    for (auto& w : corners) {
        Vec2 l = v->WorldToLocal({w.x, w.y});
        mn = glm::min(mn, l);
        mx = glm::max(mx, l);
    }
    cb = Rect::MinMax(mn, mx);
    vb = v->rect();
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {0, 0};
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        float room = cb.size()[a] - vb.size()[a];
        // Content no larger than the view: it is at its start (left, or top for y).
        if (room <= 0.001f) {
            out[a] = a == 0 ? 0.0f : 1.0f;
            continue;
        }
        // With a view from 0 to 100 and content 300 wide starting at -50, room is 200 and the
        // result is 0.25. Unrestricted content can give values outside 0..1.
        out[a] = (vb.min()[a] - cb.min()[a]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vec2 delta(0, 0);
    for (int a = 0; a < 2; ++a) {
        float room = cb.size()[a] - vb.size()[a];
        if (room <= 0.001f) continue;
        // The inverse of normalizedPosition: 0.25 with room 200 puts the content's min edge 50
        // before the view's. The move is not clamped, so values outside 0..1 go past the edge.
        float wantMin = vb.min()[a] - v[a] * room;
        delta[a] = wantMin - cb.min()[a];
    }
    MoveContent(delta, false);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

Vec2 ScrollRect::ClampDelta(Vec2 delta) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return delta;
    for (int a = 0; a < 2; ++a) {
        float mn = cb.min()[a] + delta[a];
        float size = cb.size()[a];
        float lo, hi;  // allowed range of the content's min edge
        if (size > vb.size()[a]) {
            // At lo the content's max edge meets the view's, at hi the min edges meet. For a view
            // from 0 to 100 and content of 300 that is -200..0, so content at -150 asked to move
            // -80 gets only -50.
            lo = vb.max()[a] - size;
            hi = vb.min()[a];
        } else {
            // Smaller content rests at the left or top edge.
            lo = hi = a == 0 ? vb.min()[a] : vb.max()[a] - size;
        }
        float clamped = std::clamp(mn, lo, hi);
        delta[a] += clamped - mn;
    }
    return delta;
}

Vec2 ScrollRect::MoveContent(Vec2 delta, bool clamp) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {0, 0};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (clamp && movementType == MovementType::Clamped) {
        delta = ClampDelta(delta);
        // ClampDelta can add a correction on a locked axis whose content lies out of range, so the
        // locks are applied again.
        if (!horizontal) delta.x = 0;
        if (!vertical) delta.y = 0;
    }
    // No move raises no event.
    if (delta == Vec2(0, 0)) return delta;
    // The delta is in the viewport's space; the content moves in its parent's.
    Vec3 w0 = v->TransformPoint({0, 0, 0}), w1 = v->TransformPoint({delta.x, delta.y, 0});
    Transform* cp = c->parent();
    // Subtracting two converted points cancels the translation and keeps the scale and rotation
    // between the two spaces.
    Vec3 p0 = cp ? cp->InverseTransformPoint(w0) : w0, p1 = cp ? cp->InverseTransformPoint(w1) : w1;
    c->SetAnchoredPosition(c->anchoredPosition() + Vec2(p1.x - p0.x, p1.y - p0.y));
    onValueChanged.Invoke(normalizedPosition());
    return delta;
}

Vec2 ScrollRect::PointerInView(Vec2 screen) const {
    RectTransform* v = View();
    return v ? v->WorldToLocal(screen) : screen;
}

// A press stops a running glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { mVelocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    mDragging = true;
    // From the press, so the content follows the finger without losing the threshold's pixels.
    mPrevContentPos = PointerInView(e.pressPosition);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!mDragging) return;
    Vec2 now = PointerInView(e.position);
    MoveContent(now - mPrevContentPos, true);
    // The fallback keeps the division below valid when no time has passed.
    float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 45.0f;
    Vec2 v = (now - mPrevContentPos) / dt;
    if (!horizontal) v.x = 0;
    if (!vertical) v.y = 0;
    // Averaging with the earlier speed smooths out jitter: a steady 800 from rest reads 400, then
    // 600.
    mVelocity = mVelocity * 0.5f + v * 0.5f;
    // Holds the pointer's place, not the content's. It advances even when clamping held the
    // content back, so reversing at an edge moves the content at once.
    mPrevContentPos = now;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    mDragging = false;
    if (!inertia) mVelocity = {0, 0};
}

void ScrollRect::OnDisable() {
    // A drag cut off here stays ended: OnDrag ignores events until the next OnBeginDrag.
    mDragging = false;
    mVelocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (mDragging || !inertia) return;
    // The decay below only approaches zero, so a speed under one unit per second counts as
    // stopped.
    if (glm::length(mVelocity) < 1.0f) {
        mVelocity = {0, 0};
        return;
    }
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    Vec2 want = mVelocity * dt;
    // The move made may be shorter than asked: 4 out of 10 is under half and ends the speed on
    // that axis, while 6 lets it go on.
    Vec2 made = MoveContent(want, true);
    // Stopped by an edge: no speed left along that axis.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(made[a]) < std::fabs(want[a]) * 0.5f) mVelocity[a] = 0;
    // Raising to dt makes the slowdown independent of the frame rate: at 0.135, two half-second
    // steps keep about 0.367 each, together 0.135.
    mVelocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

}  // namespace engine
