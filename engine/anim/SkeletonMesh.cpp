/*
 * Turns a posed skeleton into coloured and textured triangles. Build walks the slots in order,
 * joins each attachment's placement to its bone, maps the points to world space and passes them to
 * the fan, polygon or stroke helper, or writes a quad itself for an image. Triangles are appended
 * at the end of shared vertex and index arrays, and their index count goes to the last batch, so
 * BeginBatch has to run before any of them. Build adds to what is already there, so a fresh mesh
 * needs Clear first. The ring scratch arrays hold one shape at a time.
 */
#include "engine/anim/SkeletonMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct Local {
    // attachment space -> skeleton space: bone world matrix × attachment placement
    float a, b, c, d, tx, ty;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// Scale acts first, then the attachment's rotation and offset, then the bone. With an identity
// bone, rotation 90, scaleX 2 and no offset, la is 0 and lc is 2, so the point (1, 0) lands on (0,
// 2).
Local Compose(const Bone& bone, const AttachmentData& at) {
    float r = at.rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    float la = cs * at.scaleX, lb = -sn * at.scaleY, lc = sn * at.scaleX, ld = cs * at.scaleY;
    Local m;
    m.a = bone.a * la + bone.b * lc;
    m.b = bone.a * lb + bone.b * ld;
    m.c = bone.c * la + bone.d * lc;
    m.d = bone.c * lb + bone.d * ld;
    m.tx = bone.a * at.x + bone.b * at.y + bone.worldX;
    m.ty = bone.c * at.x + bone.d * at.y + bone.worldY;
    return m;
}

// Twice the signed area of the triangle o, a, b, positive when it turns counter-clockwise with y
// up: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Works for either winding: p is outside only if it lies left of one edge and right of another. A
// point on an edge gives a zero and counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Outline of a capsule in attachment space: a half circle around each end.
void CapsuleRing(const AttachmentData& at, float grow, std::vector<Vec2>& out) {
    out.clear();
    // With 20 segments half is 10, and because both loops include their last step each cap has 11
    // points, 22 in all. The caps follow one another counter-clockwise, and the straight sides
    // arise where one cap's last point meets the other's first.
    const int half = SkeletonMesh::kCircleSegments / 2;
    float r1 = at.radius + grow, r2 = at.radius2 + grow;
    for (int i = 0; i <= half; ++i) {  // end cap: -90 .. 90 degrees
        float t = -Mathf::PI / 2 + Mathf::PI * i / half;
        out.push_back({at.length + std::cos(t) * r2, std::sin(t) * r2});
    }
    for (int i = 0; i <= half; ++i) {  // start cap: 90 .. 270 degrees
        float t = Mathf::PI / 2 + Mathf::PI * i / half;
        out.push_back({std::cos(t) * r1, std::sin(t) * r1});
    }
}

void CircleRing(float radius, std::vector<Vec2>& out) {
    out.clear();
    // Stops one step short of 360 degrees, since AddFan joins the last point to the first and a
    // repeated point would add an empty triangle.
    for (int i = 0; i < SkeletonMesh::kCircleSegments; ++i) {
        float t = 2 * Mathf::PI * i / SkeletonMesh::kCircleSegments;
        out.push_back({std::cos(t) * radius, std::sin(t) * radius});
    }
}

}  // namespace

void SkeletonMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// Only the last batch is compared, so the slot order is kept: textures A, B, A give three batches.
// A last batch that has no indices yet is given the new texture instead; its firstIndex still
// holds because nothing was appended since.
void SkeletonMesh::BeginBatch(const std::string& texture) {
    if (!batches.empty() && batches.back().texture == texture) return;
    if (!batches.empty() && batches.back().indexCount == 0) {
        batches.back().texture = texture;
        return;
    }
    batches.push_back({texture, indices.size(), 0});
}

// Puts the centre at base and the ring after it, then makes one triangle per ring edge; the modulo
// closes the circle. A ring of 20 gives 21 vertices and 60 indices. ringColors needs a colour for
// each ring point.
void SkeletonMesh::AddFan(const std::vector<Vec2>& ring, Vec2 centre, const std::vector<Color>& ringColors,
                          Color centreColor) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({centre, centreColor});
    for (size_t i = 0; i < ring.size(); ++i) vertices.push_back({ring[i], ringColors[i]});
    int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 1 + (i + 1) % n);
    }
    batches.back().indexCount += static_cast<size_t>(n) * 3;
}

// Takes a closed outline in either winding, with one colour per point. An outline of n points (3
// or more) ends up as n - 2 triangles whether the ears or the closing fan produce them.
void SkeletonMesh::AddPolygon(const std::vector<Vec2>& pts, const std::vector<Color>& colors) {
    // Ear clipping: fine for the handful of points a body part has.
    int n = static_cast<int>(pts.size());
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) vertices.push_back({pts[i], colors[i]});
    float area = 0;
    // The crosses taken from the origin add up to twice the signed area, so the sign tells the
    // winding: a counter-clockwise unit square gives 0 + 1 + 1 + 0 = 2.
    for (int i = 0; i < n; ++i) area += Cross({0, 0}, pts[i], pts[(i + 1) % n]);
    std::vector<int>& idx = mEar;  // scratch kept between calls
    idx.resize(n);
    // A clockwise outline is walked backwards, because the corner test below takes a positive
    // cross to mean a convex corner.
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise order
    size_t added = 0;
    int guard = 0;
    // Each pass removes one corner or leaves the loop, and three remaining points need no more
    // clipping.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            // Adding m - 1 instead of subtracting 1 keeps the index from going negative at i = 0.
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            if (Cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;  // reflex or flat
            bool inside = false;
            // A remaining point inside the candidate ear, or on its edge, means that cutting here
            // could cover area outside the outline.
            for (int j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(pts[j], pts[ia], pts[ib], pts[ic])) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            // idx holds positions in pts; adding base turns them into positions in the shared
            // vertex array.
            indices.insert(indices.end(), {base + ia, base + ib, base + ic});
            added += 3;
            // Shrinks the list that the loop is indexing, so the search has to break and restart
            // with a new m.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: the rest is drawn as a fan below
    }
    // Normally three points are left and this adds one triangle; with fewer than three it adds
    // none.
    for (size_t i = 1; i + 1 < idx.size(); ++i) {
        indices.insert(indices.end(), {base + idx[0], base + idx[i], base + idx[i + 1]});
        added += 3;
    }
    batches.back().indexCount += added;
}

// Draws the closed outline as one separate quad per edge, reaching half the width to each side of
// it: a width of 4 puts the corners 2 away from the line.
void SkeletonMesh::AddStroke(const std::vector<Vec2>& pts, float width, Color color) {
    int n = static_cast<int>(pts.size());
    float h = width * 0.5f;
    for (int i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal neighbouring points have no direction, and dividing by their length would
        // spoil the vertices.
        if (len <= 0) continue;
        Vec2 nrm{-d.y / len * h, d.x / len * h};
        Vec2 ext = d / len * h;  // overlap the joints
        int base = static_cast<int>(vertices.size());
        vertices.push_back({a - ext + nrm, color});
        vertices.push_back({b + ext + nrm, color});
        vertices.push_back({b + ext - nrm, color});
        vertices.push_back({a - ext - nrm, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        batches.back().indexCount += 6;
    }
}

void SkeletonMesh::Build(const Skeleton& sk, const Affine2D& toWorld, Color tint) {
    const SkeletonData& data = sk.data();
    for (size_t s = 0; s < sk.slots.size(); ++s) {
        const AttachmentData* at = sk.GetAttachment(static_cast<int>(s));
        if (!at) continue;
        const Slot& slot = sk.slots[s];
        Color mul = slot.color * tint;
        // A slot faded to nothing costs no geometry, and no batch is opened for it.
        if (mul.a <= 0) continue;
        Local m = Compose(sk.bones[data.slots[s].bone], *at);
        auto W = [&](Vec2 p) { return toWorld.Apply(m.Apply(p)); };
        Color fill = at->fill * mul;
        // Without a gradient both ends get the fill colour, so the blends below need no separate
        // case.
        Color grad = (at->hasGradient ? at->gradient : at->fill) * mul;
        Color outline = at->outline * mul;
        bool stroke = at->outlineWidth > 0 && outline.a > 0;
        switch (at->type) {
            case AttachmentType::Circle:
            case AttachmentType::Capsule: {
                BeginBatch("");
                bool capsule = at->type == AttachmentType::Capsule;
                // Full extent along the local x axis, from -radius to length + radius2. With
                // length 8 and both radii 1 it is 10, so x = -1 blends to 0, x = 4 to 0.5 and x =
                // 9 to 1.
                float span = capsule ? at->length + at->radius + at->radius2 : 0;
                Vec2 centreLocal = capsule ? Vec2{at->length * 0.5f, 0} : Vec2{0, 0};
                // Pass 0 draws the shape enlarged by the outline width in the outline colour, and
                // pass 1 covers it with the real shape, leaving a rim. The order matters because
                // later triangles lie on top; without a stroke only pass 1 runs.
                for (int pass = stroke ? 0 : 1; pass < 2; ++pass) {
                    float grow = pass == 0 ? at->outlineWidth : 0;
                    if (capsule) CapsuleRing(*at, grow, mRing);
                    else CircleRing(at->radius + grow, mRing);
                    mRingColors.resize(mRing.size());
                    for (size_t i = 0; i < mRing.size(); ++i) {
                        if (pass == 0) mRingColors[i] = outline;
                        else if (capsule) mRingColors[i] = Color::Lerp(fill, grad, span > 0 ? (mRing[i].x + at->radius) / span : 0);
                        else mRingColors[i] = grad;  // radial: rim colour
                        // Overwrites the local point with its world position, so the gradient
                        // above has to read x first.
                        mRing[i] = W(mRing[i]);
                    }
                    Color centre = pass == 0 ? outline : (capsule ? Color::Lerp(fill, grad, 0.5f) : fill);
                    AddFan(mRing, W(centreLocal), mRingColors, centre);
                }
                break;
            }
            case AttachmentType::Polygon: {
                BeginBatch("");
                float lo = at->points[0].y, hi = lo;
                for (const Vec2& p : at->points) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
                mRing.resize(at->points.size());
                mRingColors.resize(at->points.size());
                for (size_t i = 0; i < at->points.size(); ++i) {
                    mRing[i] = W(at->points[i]);
                    // The blend follows local height, so it turns with the bone: for points
                    // between y = 0 and 4, y = 1 is a quarter of the way. A shape without height
                    // takes the plain fill.
                    mRingColors[i] = Color::Lerp(fill, grad, hi > lo ? (at->points[i].y - lo) / (hi - lo) : 0);
                }
                AddPolygon(mRing, mRingColors);
                if (stroke) {
                    // The stroke width is given in attachment units; scale it like the shape.
                    Vec2 ax = W({1, 0}) - W({0, 0});
                    float scale = std::sqrt(ax.x * ax.x + ax.y * ax.y);
                    AddStroke(mRing, at->outlineWidth * scale, outline);
                }
                break;
            }
            case AttachmentType::Region: {
                BeginBatch(at->image);
                float hw = at->width * 0.5f, hh = at->height * 0.5f;
                const Rect& uv = at->uv;
                int base = static_cast<int>(vertices.size());
                // Local y grows upwards while v grows downwards in the uv rectangle, so the bottom
                // corners take uv.y + uv.height.
                vertices.push_back({W({-hw, -hh}), fill, {uv.x, uv.y + uv.height}});
                vertices.push_back({W({hw, -hh}), fill, {uv.x + uv.width, uv.y + uv.height}});
                vertices.push_back({W({hw, hh}), fill, {uv.x + uv.width, uv.y}});
                vertices.push_back({W({-hw, hh}), fill, {uv.x, uv.y}});
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                batches.back().indexCount += 6;
                break;
            }
        }
    }
}

// Changes the stored colours, so calling it again multiplies on top of the earlier tint.
void SkeletonMesh::Tint(Color tint) {
    for (auto& v : vertices) v.color = v.color * tint;
}

}  // namespace engine
