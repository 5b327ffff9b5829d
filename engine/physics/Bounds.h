#pragma once
// Axis-aligned world box of a collider (z is always 0: the physics is 2D).
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  ///< half the size

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    static Bounds MinMax(Vec2 mn, Vec2 mx) {
        Bounds b;
        b.center = Vec3((mn + mx) * 0.5f, 0.0f);
        b.extents = Vec3((mx - mn) * 0.5f, 0.0f);
        return b;
    }
};

}  // namespace engine
