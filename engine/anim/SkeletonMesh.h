#pragma once
// SkeletonMesh: the triangles that draw a posed skeleton — shapes (capsules, circles, polygons
// with fill, gradient and outline) and image regions — in the order of the slots. Built on the
// CPU from a Skeleton and a 2D affine map (skeleton space to world space), then handed to the
// renderer in batches that share one texture.
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderTypes.h"

namespace engine {


/// A run of indices drawn with one texture ("" = untextured colour geometry).
struct MeshBatch {
    std::string texture;
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

class SkeletonMesh {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<MeshBatch> batches;

    void Clear();
    /// Appends the skeleton's visible attachments, tinted by `tint`, mapped by `toWorld`.
    void Build(const Skeleton& skeleton, const Affine2D& toWorld, Color tint = Color::White());
    /// Multiplies every vertex colour (after-image fading).
    void Tint(Color tint);
    size_t TriangleCount() const { return indices.size() / 3; }

    /// Segments of a full circle; enough to look round at phone size.
    static constexpr int kCircleSegments = 20;

private:
    void BeginBatch(const std::string& texture);
    void AddFan(const std::vector<Vec2>& ring, Vec2 centre, const std::vector<Color>& ringColors, Color centreColor);
    void AddPolygon(const std::vector<Vec2>& pts, const std::vector<Color>& colors);
    void AddStroke(const std::vector<Vec2>& pts, float width, Color color);
    std::vector<Vec2> mRing;       // scratch
    std::vector<Color> mRingColors;  // scratch
    std::vector<int> mEar;           // scratch of the polygon triangulation
};

}  // namespace engine
