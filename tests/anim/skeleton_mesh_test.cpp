/*
 * Builds meshes from one-bone skeletons written inline and compares their vertices, colours,
 * batches and total area with values worked out by hand. The ghost tests instead step whole frames
 * through the harness, because copies are taken, aged and dropped as frames pass. Both halves look
 * at the same mesh type, since a ghost keeps a mesh of the pose it was taken from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonGhost.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tests/anim/AnimTestSkeleton.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Wraps one attachment's JSON in the smallest skeleton that can show it. The slot displays the
// attachment called "a", so the text passed in must be a complete object with that name or nothing
// is drawn.
std::shared_ptr<const SkeletonData> ShapeData(const char* attachment) {
    std::string text = std::string(R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "s", "bone": "root",
        "attachment": "a", "attachments": [ )") + attachment + "]}]}";
    return SkeletonData::FromJson(json::parse(text), "shape");
}

// Adds up the absolute area of the triangles, so winding does not matter and surfaces lying over
// each other are counted once per layer. That makes overlap visible as a total larger than the
// outline's own area.
float MeshArea(const SkeletonMesh& m) {
    float area = 0;
    // Written as i + 2 < size, not i < size - 2, because the size is unsigned and an empty mesh
    // would wrap around.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(SkeletonMeshTest, ConcavePolygonIsTriangulatedWithoutOverlap) {
    // An L shape of area 3, listed clockwise.
    Skeleton sk(ShapeData(R"({"name": "a", "type": "polygon", "points": [[0,0],[0,2],[1,2],[1,1],[2,1],[2,0]]})"));
    SkeletonMesh m;
    m.Build(sk, {});
    // A simple polygon of six corners splits into 6 - 2 = 4 triangles.
    EXPECT_EQ(m.TriangleCount(), 4u);
    EXPECT_NEAR(MeshArea(m), 3.0f, 1e-4);
    ASSERT_EQ(m.batches.size(), 1u);
    EXPECT_EQ(m.batches[0].texture, "");
    EXPECT_EQ(m.batches[0].indexCount, m.indices.size());
}

TEST(SkeletonMeshTest, CircleWithOutlineDrawsOutlineFirstAndRadialGradient) {
    Skeleton sk(ShapeData(R"({"name": "a", "type": "circle", "radius": 1, "fill": "#FF0000",
                              "gradient": "#0000FF", "outline": "#000000", "outlineWidth": 0.1})"));
    SkeletonMesh m;
    // Scales by 2 and moves by (10, 5), so local lengths double and areas grow fourfold.
    Affine2D toWorld{2, 0, 0, 2, 10, 5};
    m.Build(sk, toWorld);
    const int n = SkeletonMesh::kCircleSegments;
    // Each disc is one centre plus n rim vertices. The outline takes indices 0 to n and the fill
    // starts at n + 1, which the colour checks below rely on.
    ASSERT_EQ(m.vertices.size(), static_cast<size_t>(2 * (n + 1)));
    EXPECT_EQ(m.vertices[1].color, Color::Black());  // outline ring under the fill
    // The first rim vertex lies on the local x axis at radius 1 + 0.1, which the transform takes
    // to 10 + 1.1 * 2 = 12.2.
    EXPECT_NEAR(m.vertices[1].position.x, 10 + 1.1f * 2, 1e-4);
    EXPECT_EQ(m.vertices[n + 1].color, Color::Red());  // fill centre
    EXPECT_EQ(m.vertices[n + 2].color, Color::Blue());  // fill rim
    // The fill lies over a full outline disc, so both count: radii 1.1 and 1 give 1.21 + 1 times
    // pi, and the scale of 2 gives the factor 4, about 27.8. The wide tolerance covers the area a
    // polygon loses against a true circle.
    EXPECT_NEAR(MeshArea(m), Mathf::PI * (1.21f + 1.0f) * 4, 0.5f);
}

TEST(SkeletonMeshTest, CapsuleGradientRunsAlongTheLimb) {
    Skeleton sk(ShapeData(R"({"name": "a", "type": "capsule", "length": 2, "radius": 0.5, "radius2": 0.5,
                              "fill": "#000000", "gradient": "#FFFFFF"})"));
    SkeletonMesh m;
    m.Build(sk, {});
    // Starting beyond the expected range on both sides makes the first vertex replace both
    // extremes, so both colours get set.
    float leftmost = 1e9f, rightmost = -1e9f;
    Color atLeft, atRight;
    for (const auto& v : m.vertices) {
        if (v.position.x < leftmost) leftmost = v.position.x, atLeft = v.color;
        if (v.position.x > rightmost) rightmost = v.position.x, atRight = v.color;
    }
    // The limb runs from x = 0 to its length of 2, and a round cap of radius 0.5 extends it at
    // each end.
    EXPECT_NEAR(leftmost, -0.5f, 1e-4);
    EXPECT_NEAR(rightmost, 2.5f, 1e-4);
    EXPECT_NEAR(atLeft.r, 0.0f, 1e-4);
    EXPECT_NEAR(atRight.r, 1.0f, 1e-4);
}

TEST(SkeletonMeshTest, RegionsBatchByTextureAndInvisibleSlotsAreSkipped) {
    // Slot "b" has zero alpha and must add nothing; it sits between the two visible slots.
    auto data = SkeletonData::FromJson(json::parse(R"({"bones": [ {"name": "root"} ], "slots": [
        {"name": "a", "bone": "root", "attachment": "r", "attachments": [ {"name": "r", "type": "region", "image": "Tex/a", "width": 2, "height": 1} ]},
        {"name": "b", "bone": "root", "attachment": "c", "color": [1,1,1,0], "attachments": [ {"name": "c", "type": "circle"} ]},
        {"name": "c", "bone": "root", "attachment": "c", "attachments": [ {"name": "c", "type": "circle"} ]} ]})"),
                                       "regions");
    Skeleton sk(data);
    SkeletonMesh m;
    m.Build(sk, {});
    ASSERT_EQ(m.batches.size(), 2u);
    EXPECT_EQ(m.batches[0].texture, "Tex/a");
    // A region is a quad: two triangles, six indices.
    EXPECT_EQ(m.batches[0].indexCount, 6u);
    EXPECT_EQ(m.batches[1].texture, "");
    EXPECT_EQ(m.batches[1].indexCount, static_cast<size_t>(SkeletonMesh::kCircleSegments * 3));  // one circle only
    // Taking away the 2 by 1 region leaves one circle. No radius is given, so the expected pi *
    // 0.25 pins the default at 0.5.
    EXPECT_NEAR(MeshArea(m) - 2.0f, Mathf::PI * 0.25f, 0.05f);
}

TEST(SkeletonGhostTest, CopiesEveryThirdFrameAndFadeOut) {
    testsupport::Harness h;
    SkeletonAnimation* skel = animtest::MakeSkeleton();
    auto* ghost = skel->gameObject()->AddComponent<SkeletonGhost>();
    ghost->ghostingEnabled = true;
    skel->state()->SetAnimation(0, "loop2", true);
    // The first enabled frame takes a copy at once, and the next follows three frames later, so
    // copies come on frames 1, 4, 7 and so on.
    h.Step(1);
    ASSERT_EQ(ghost->ghosts().size(), 1u);
    h.Step(2);
    EXPECT_EQ(ghost->ghosts().size(), 1u);
    h.Step(1);
    EXPECT_EQ(ghost->ghosts().size(), 2u);
    // This makes 24 frames. The copies from frames 16, 19 and 22 remain, at ages 8, 5 and 2.
    h.Step(20);
    // Copies live 10 frames (ages 0..9) and come every third frame: 3 or 4 alive.
    EXPECT_GE(ghost->ghosts().size(), 3u);
    EXPECT_LE(ghost->ghosts().size(), 4u);
    for (const auto& g : ghost->ghosts()) EXPECT_LT(g.age, 10);
    // The list runs from oldest at the front to newest at the back, and newer copies are more
    // opaque.
    EXPECT_GT(ghost->AlphaAt(ghost->ghosts().back().age), ghost->AlphaAt(ghost->ghosts().front().age));
    SkeletonMesh tinted;
    ghost->BuildGhostMesh(ghost->ghosts().back(), tinted);
    ASSERT_FALSE(tinted.vertices.empty());
    EXPECT_NEAR(tinted.vertices[0].color.a, ghost->AlphaAt(ghost->ghosts().back().age), 1e-5);
    // Paused game: nothing ages.
    Time::timeScale = 0;
    auto ages = ghost->ghosts().front().age;
    h.Step(5);
    EXPECT_EQ(ghost->ghosts().front().age, ages);
    // The time scale is shared state. Left at 0, the remaining copies would never age and the
    // final check would fail.
    Time::timeScale = 1;
    ghost->ghostingEnabled = false;
    // With no new copies coming, ten frames outlast even one taken on the last frame before the
    // switch.
    h.Step(10);
    EXPECT_TRUE(ghost->ghosts().empty());
}

TEST(SkeletonGhostTest, CopiesStayWhereTheyWereTaken) {
    testsupport::Harness h;
    SkeletonAnimation* skel = animtest::MakeSkeleton();
    auto* ghost = skel->gameObject()->AddComponent<SkeletonGhost>();
    ghost->ghostingEnabled = true;
    h.Step(1);
    // Kept by value, because the steps below add to the list that holds this vertex.
    Vec2 first = ghost->ghosts().front().mesh.vertices[0].position;
    skel->transform()->SetPosition({50, 0, 0});
    // Frame 4 takes the second copy after the move. Vertices are stored in world space, so the
    // first copy stays put and the new one lies exactly 50 further right.
    h.Step(3);
    EXPECT_EQ(ghost->ghosts().front().mesh.vertices[0].position, first);
    EXPECT_NEAR(ghost->ghosts().back().mesh.vertices[0].position.x, first.x + 50, 1e-4);
}
