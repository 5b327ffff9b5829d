#pragma once
// Shape helpers: build the triangles of common shapes and draw them through Graphics in the
// current space and matrix. All sizes are in that space's units. Angles are degrees.
// Corner radii are clamped to half the smaller side; segment counts adapt to the size.
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Shapes {
public:
    static void Rectangle(const Rect& r, Color c, BlendMode blend = BlendMode::Alpha);
    static void RoundedRectangle(const Rect& r, float radius, Color c, BlendMode blend = BlendMode::Alpha);
    static void Circle(Vec2 center, float radius, Color c, BlendMode blend = BlendMode::Alpha);
    /// A ring between radius - thickness and radius.
    static void Ring(Vec2 center, float radius, float thickness, Color c, BlendMode blend = BlendMode::Alpha);
    /// A stadium: the segment a-b swept by a circle of the radius.
    static void Capsule(Vec2 a, Vec2 b, float radius, Color c, BlendMode blend = BlendMode::Alpha);
    /// A simple polygon (convex or not, not self-intersecting), points in either winding.
    static void Polygon(std::span<const Vec2> points, Color c, BlendMode blend = BlendMode::Alpha);
    /// A line of the thickness with square ends; a polyline when more than two points.
    static void Line(Vec2 a, Vec2 b, float thickness, Color c, BlendMode blend = BlendMode::Alpha);
    static void Polyline(std::span<const Vec2> points, float thickness, Color c, bool closed = false,
                         BlendMode blend = BlendMode::Alpha);
    /// A quad whose corners carry their own colours: top-left, top-right, bottom-right,
    /// bottom-left as seen on screen.
    static void GradientQuad(const Rect& r, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft,
                             BlendMode blend = BlendMode::Alpha);
    /// Vertical gradient shorthand (top colour, bottom colour).
    static void VerticalGradient(const Rect& r, Color top, Color bottom, BlendMode blend = BlendMode::Alpha);

    /// Ear-clipping triangulation: indices into points (three per triangle). Empty for fewer
    /// than three points or a degenerate polygon.
    static std::vector<int> Triangulate(std::span<const Vec2> points);
    /// The same into out, with ring as working space (both reused by the caller).
    static void TriangulateInto(std::span<const Vec2> points, std::vector<int>& out, std::vector<int>& ring);
};

}  // namespace engine
