/*
 * Appends quads and fans to one shared vertex and index list, and sums the area of the triangles.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace engine {

void UIMesh::AddQuad(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c) {
    // Empty or inverted rectangles add nothing.
    if (mx.x <= mn.x || mx.y <= mn.y) return;
    // Indices are offset by the vertices already present, so shapes can share the mesh.
    int b = static_cast<int>(vertices.size());
    vertices.push_back({{mn.x, mn.y}, {uvMin.x, uvMin.y}, c});
    vertices.push_back({{mn.x, mx.y}, {uvMin.x, uvMax.y}, c});
    vertices.push_back({{mx.x, mx.y}, {uvMax.x, uvMax.y}, c});
    vertices.push_back({{mx.x, mn.y}, {uvMax.x, uvMin.y}, c});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void UIMesh::AddFan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color c) {
    // Fewer than three points or unmatched uvs add nothing.
    if (points.size() < 3 || uvs.size() != points.size()) return;
    int b = static_cast<int>(vertices.size());
    for (size_t i = 0; i < points.size(); ++i) vertices.push_back({points[i], uvs[i], c});
    // Every triangle starts at the first point: five points give three triangles. The outline must
    // suit that, as a convex one does.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {b, b + i, b + i + 1});
}

float UIMesh::Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
             r = vertices[indices[i + 2]].position;
        // Half the absolute cross product, so winding does not matter and overlaps count twice.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

}  // namespace engine
