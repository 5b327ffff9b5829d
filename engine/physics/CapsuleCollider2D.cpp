/*
 * Builds a capsule from a middle box and a circle at each end, or from one circle when it is too
 * short. The setters mark the shape changed only when a value differs. Scale is applied before the
 * split into pieces, so a stretched object still gets round ends.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

OBOL_REGISTER_COMPONENT(CapsuleCollider2D)

void CapsuleCollider2D::DescribeFields(ComponentType<CapsuleCollider2D>& t) {
    DescribeBaseFields<CapsuleCollider2D>(t);
    t.Custom("size", [](CapsuleCollider2D& c, const json& j, BuildContext&) { c.SetSize(j.get<Vec2>()); });
    t.Custom("direction", [](CapsuleCollider2D& c, const json& j, BuildContext& ctx) {
        if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
            c.SetDirection(static_cast<CapsuleDirection2D>(j.get<int>()));
        } else if (j == "Vertical") {
            c.SetDirection(CapsuleDirection2D::Vertical);
        } else if (j == "Horizontal") {
            c.SetDirection(CapsuleDirection2D::Horizontal);
        } else {
            // Any other value is reported and the direction stays as it was.
            ctx.Error("CapsuleCollider2D", "direction", "expected \"Vertical\", \"Horizontal\", 0 or 1; kept Vertical");
        }
    });
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size = glm::abs(size);
    if (size == mSize) return;
    mSize = size;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == mDirection) return;
    mDirection = direction;
    MarkShapeChanged();
}

void CapsuleCollider2D::BuildPieces(const WorldFrame& frame, ShapePieces& out) const {
    Vec2 s = mSize * frame.scale;
    bool vertical = mDirection == CapsuleDirection2D::Vertical;
    float across = vertical ? s.x : s.y;
    float along = vertical ? s.y : s.x;
    Vec2 axis = vertical ? frame.axisY : frame.axisX;
    float r = across * 0.5f;
    // Vertical (0.5, 1) at scale 1 gives r 0.25 and halfSegment 0.25; (2, 1) gives r 1 and -0.5,
    // raised to 0, so one circle remains.
    float halfSegment = std::max(along * 0.5f - r, 0.0f);

    ShapePiece end;
    end.kind = ShapePiece::Kind::Circle;
    end.radius = r;
    if (halfSegment <= 0.0f) {
        end.center = frame.center;
        out.Add(end);
        return;
    }
    // The straight middle: a box as long as the segment between the two end circles.
    ShapePiece middle;
    middle.kind = ShapePiece::Kind::Box;
    middle.center = frame.center;
    // The angle follows the x axis in both cases, so the direction only swaps the half extents.
    middle.halfExtents = vertical ? Vec2(r, halfSegment) : Vec2(halfSegment, r);
    middle.angle = std::atan2(frame.axisX.y, frame.axisX.x);
    out.Add(middle);
    // With r and halfSegment both 0.25, each circle reaches 0.5 from the centre, half the length.
    end.center = frame.center + axis * halfSegment;
    out.Add(end);
    end.center = frame.center - axis * halfSegment;
    out.Add(end);
}

}  // namespace engine
