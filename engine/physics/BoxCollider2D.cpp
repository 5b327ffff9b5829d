/*
 * Turns a local size into one rotated world box each time the base class asks for pieces.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

OBOL_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::DescribeFields(ComponentType<BoxCollider2D>& t) {
    DescribeBaseFields<BoxCollider2D>(t);
    t.Custom("size", [](BoxCollider2D& c, const json& j, BuildContext&) { c.SetSize(j.get<Vec2>()); });
}

void BoxCollider2D::SetSize(Vec2 size) {
    size = glm::abs(size);
    if (size == mSize) return;
    mSize = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildPieces(const WorldFrame& frame, ShapePieces& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Box;
    p.center = frame.center;
    // Size (2, 1) at scale (3, 1) gives half extents (3, 0.5).
    p.halfExtents = mSize * frame.scale * 0.5f;
    // A mirrored x axis (-1, 0) gives half a turn, which leaves a box unchanged.
    p.angle = std::atan2(frame.axisX.y, frame.axisX.x);
    out.Add(p);
}

}  // namespace engine
