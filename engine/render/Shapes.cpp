/*
 * Builds each shape as coloured, untextured triangles and hands them to Graphics in the current
 * drawing space. Convex outlines become a fan around a centre vertex, rings a strip of quads, and
 * free polygons go through ear clipping. Curves get their segment count from their size on screen,
 * so the matrix and camera must be set before a shape is drawn. The builders share static vertex
 * and index buffers, which makes them unfit for use from several threads at once.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Segments for an arc of the radius (in the current space's pixels), 4..64 per quarter circle.
int ArcSegments(float radius, float sweepRadians) {
    const Affine2D& m = Graphics::matrix();
    Affine2D v = Graphics::ViewMatrix();
    // The determinant product is the area scale from local units to pixels, so its root is the
    // mean length scale, also under uneven scaling or mirroring.
    float det = std::fabs((m.a * m.d - m.b * m.c) * (v.a * v.d - v.b * v.c));
    float px = radius * std::sqrt(det);
    // Detail grows with the root of the pixel radius, held to 3 to 48 segments per quarter turn:
    // 100 pixels give 10 * 1.5 = 15, and 25 pixels give 7.5, cut to 7.
    int perQuarter = std::clamp(static_cast<int>(std::sqrt(std::max(px, 1.0f)) * 1.5f), 3, 48);
    return std::max(2, static_cast<int>(std::ceil(perQuarter * sweepRadians / (kPi * 0.5f))));
}

// Buffers the shapes are built in, reused from call to call (Graphics copies what it is given,
// and no shape is built while another is), so drawing a shape allocates nothing once they fit.
std::vector<Vertex>& ScratchVertices() {
    static std::vector<Vertex> v;
    // Clearing keeps the capacity but drops the contents, so a shape must fetch each buffer once
    // and finish with it before another shape starts.
    v.clear();
    return v;
}
std::vector<int>& ScratchIndices() {
    static std::vector<int> i;
    i.clear();
    return i;
}

// A triangle fan from the first vertex.
void DrawFan(const std::vector<Vertex>& v, BlendMode blend) {
    if (v.size() < 3) return;
    std::vector<int>& idx = ScratchIndices();
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    Graphics::DrawGeometry(v, idx, nullptr, blend);
}

// Appends n + 1 vertices, both ends included, so a full turn repeats its first point and the fan
// closes without an extra index.
void AppendArc(std::vector<Vertex>& out, Vec2 c, float r, float a0, float a1, Color col) {
    int n = ArcSegments(r, std::fabs(a1 - a0));
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({{c.x + std::cos(a) * r, c.y + std::sin(a) * r}, col, {}});
    }
}

// Twice the signed area of triangle o, a, b: positive when it turns counter-clockwise with y up,
// zero when the points lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

void Shapes::Rectangle(const Rect& r, Color c, BlendMode blend) { Graphics::DrawQuad(r, c, nullptr, {0, 0, 1, 1}, blend); }

void Shapes::RoundedRectangle(const Rect& r, float radius, Color c, BlendMode blend) {
    // Beyond half the shorter side the corner arcs would overlap; at exactly half, that side
    // becomes a full round end.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0) return Rectangle(r, c, blend);
    std::vector<Vertex>& v = ScratchVertices();
    v.push_back({r.center(), c, {}});
    float x0 = r.x + radius, x1 = r.xMax() - radius, y0 = r.y + radius, y1 = r.yMax() - radius;
    AppendArc(v, {x1, y0}, radius, -kPi * 0.5f, 0, c);
    AppendArc(v, {x1, y1}, radius, 0, kPi * 0.5f, c);
    AppendArc(v, {x0, y1}, radius, kPi * 0.5f, kPi, c);
    AppendArc(v, {x0, y0}, radius, kPi, kPi * 1.5f, c);
    // Index 0 is the centre, so v[1] is the first outline point; repeating it adds the fan's last
    // triangle, here the left side of the rectangle. The other sides come from the joins between
    // successive arcs.
    v.push_back(v[1]);
    DrawFan(v, blend);
}

void Shapes::Circle(Vec2 center, float radius, Color c, BlendMode blend) {
    if (radius <= 0) return;
    std::vector<Vertex>& v = ScratchVertices();
    v.push_back({center, c, {}});
    AppendArc(v, center, radius, 0, 2 * kPi, c);
    DrawFan(v, blend);
}

void Shapes::Ring(Vec2 center, float radius, float thickness, Color c, BlendMode blend) {
    if (radius <= 0 || thickness <= 0) return;
    // A thickness of the radius or more brings the inner edge to the centre and fills the disc.
    float inner = std::max(0.0f, radius - thickness);
    int n = ArcSegments(radius, 2 * kPi);
    std::vector<Vertex>& v = ScratchVertices();
    std::vector<int>& idx = ScratchIndices();
    for (int i = 0; i <= n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 d{std::cos(a), std::sin(a)};
        v.push_back({center + d * radius, c, {}});
        v.push_back({center + d * inner, c, {}});
    }
    for (int i = 0; i < n; ++i) {
        int a = i * 2;
        // Vertices alternate outer and inner, so step i owns a to a + 3 and makes two triangles.
        // The last step uses the repeated pair at the full turn, so no index has to wrap.
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    Graphics::DrawGeometry(v, idx, nullptr, blend);
}

void Shapes::Capsule(Vec2 a, Vec2 b, float radius, Color c, BlendMode blend) {
    if (radius <= 0) return;
    Vec2 d = b - a;
    // Equal end points give an angle of 0, and the two half circles then form a full disc.
    float ang = std::atan2(d.y, d.x);
    std::vector<Vertex>& v = ScratchVertices();
    v.push_back({(a + b) * 0.5f, c, {}});
    AppendArc(v, b, radius, ang - kPi * 0.5f, ang + kPi * 0.5f, c);
    AppendArc(v, a, radius, ang + kPi * 0.5f, ang + kPi * 1.5f, c);
    v.push_back(v[1]);
    DrawFan(v, blend);
}

std::vector<int> Shapes::Triangulate(std::span<const Vec2> pts) {
    std::vector<int> out, ring;
    TriangulateInto(pts, out, ring);
    return out;
}

// Ear clipping: cuts off one convex corner at a time until a triangle remains. The results index
// pts, and out stays empty for fewer than three points or almost no area. For the square (0,0),
// (1,0), (1,1), (0,1) it cuts 3,0,1 first and ends with 1,2,3. out and ring must be different
// vectors.
void Shapes::TriangulateInto(std::span<const Vec2> pts, std::vector<int>& out, std::vector<int>& ring) {
    out.clear();
    int n = static_cast<int>(pts.size());
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 &p = pts[i], &q = pts[(i + 1) % n];
        // The shoelace sum gives twice the signed area, and its sign tells the winding.
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-12f) return;
    ring.resize(n);
    for (int i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                int ip = ring[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                Vec2 p = pts[ip];
                // Points on an edge count as inside, so an ear touching another vertex is refused.
                inside = Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting input: draw what was found
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
}

void Shapes::Polygon(std::span<const Vec2> points, Color c, BlendMode blend) {
    // The triangulation needs a second index buffer, because the shared one is already receiving
    // its output.
    static std::vector<int> ring;
    std::vector<int>& idx = ScratchIndices();
    TriangulateInto(points, idx, ring);
    if (idx.empty()) return;
    std::vector<Vertex>& v = ScratchVertices();
    for (Vec2 p : points) v.push_back({p, c, {}});
    Graphics::DrawGeometry(v, idx, nullptr, blend);
}

void Shapes::Line(Vec2 a, Vec2 b, float thickness, Color c, BlendMode blend) {
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-9f || thickness <= 0) return;
    // The unit normal scaled to half the thickness: from (0,0) to (10,0) with thickness 2 it is
    // (0,1), so the quad spans y = -1 to 1. The length test above keeps this division away from
    // zero.
    Vec2 n = Vec2{-d.y, d.x} / len * (thickness * 0.5f);
    Vertex v[4] = {{a + n, c, {}}, {b + n, c, {}}, {b - n, c, {}}, {a - n, c, {}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Graphics::DrawGeometry(v, idx, nullptr, blend);
}

void Shapes::Polyline(std::span<const Vec2> points, float thickness, Color c, bool closed, BlendMode blend) {
    size_t n = points.size();
    if (n < 2) return;
    size_t segs = closed ? n : n - 1;
    // The modulo matters only for a closed line, whose last segment returns to point 0.
    for (size_t i = 0; i < segs; ++i) Line(points[i], points[(i + 1) % n], thickness, c, blend);
    // round-ish joints: a small disc at inner points hides the gaps between segments
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) Circle(points[i], thickness * 0.5f, c, blend);
}

void Shapes::GradientQuad(const Rect& r, Color tl, Color tr, Color br, Color bl, BlendMode blend) {
    bool screen = Graphics::space() == DrawSpace::Screen;
    // Screen space has y down and world space y up, so the edge seen as the top is r.y in one and
    // yMax in the other; the top colours stay on top in both.
    float top = screen ? r.y : r.yMax(), bottom = screen ? r.yMax() : r.y;
    Vertex v[4] = {{{r.x, top}, tl, {}}, {{r.xMax(), top}, tr, {}}, {{r.xMax(), bottom}, br, {}}, {{r.x, bottom}, bl, {}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Graphics::DrawGeometry(v, idx, nullptr, blend);
}

void Shapes::VerticalGradient(const Rect& r, Color top, Color bottom, BlendMode blend) {
    GradientQuad(r, top, top, bottom, bottom, blend);
}

}  // namespace engine
