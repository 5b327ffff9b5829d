#pragma once
// Triangles a UI graphic draws, in the graphic's local space (pivot at the origin), with
// texture coordinates 0..1 over the sprite.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct UIVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c);
    /// A fan around vertex 0 of the given outline (convex).
    void AddFan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color c);
    /// Sum of the triangles' areas (tests and layout checks).
    float Area() const;
};

}  // namespace engine
