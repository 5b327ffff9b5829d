/*
 * Turns a local radius into one world circle for the base class.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

OBOL_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::DescribeFields(ComponentType<CircleCollider2D>& t) {
    DescribeBaseFields<CircleCollider2D>(t);
    t.Custom("radius", [](CircleCollider2D& c, const json& j, BuildContext&) { c.SetRadius(j.get<float>()); });
}

void CircleCollider2D::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == mRadius) return;
    mRadius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildPieces(const WorldFrame& frame, ShapePieces& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Circle;
    p.center = frame.center;
    // A piece has a single radius, so an uneven scale cannot make an ellipse: radius 0.5 at scale
    // (2, 3) gives 1.5.
    p.radius = mRadius * std::max(frame.scale.x, frame.scale.y);
    out.Add(p);
}

}  // namespace engine
