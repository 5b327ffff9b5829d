/*
 * Checks the ray, box-cast and overlap queries of Physics2D against answers worked out by hand
 * from simple shapes. The table tests share one path: reset the engine, build a single target with
 * MakeTarget, run the query, then compare the result with the row. The other tests build small
 * scenes of their own to check result order, layer masks and bad input. Several change a collider
 * or its object and query again with no step in between, so they also require queries to see such
 * changes at once; only destruction waits for a harness step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsTestUtil.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

// Slack for float rounding in ray results and bounds. Distances and contact points of box casts
// get twice as much, 2e-3, while starting overlaps are compared with exactly 0 in several tests.
constexpr float kTol = 1e-3f;
// Half the diagonal of a 2x2 box. Turned by 45 degrees at (10, 0), its corners lie on the x axis
// at 10 - 1.414 = 8.586 and 11.414.
const float kRoot2 = std::sqrt(2.0f);

enum class Shape { Box, RotatedBox, Circle, Capsule, CapsuleHorizontal, CapsuleTurned };

// The target collider of the table cases, always centred on (10, 0):
//   Box 2x2; RotatedBox 2x2 turned 45 degrees; Circle radius 1; Capsule 2 wide and 6 tall;
//   CapsuleHorizontal 6 long and 2 thick; CapsuleTurned the vertical one on an object turned 90.
Collider2D* MakeTarget(Shape s) {
    // There is no default case, so a compiler can warn when a new Shape is left out. A value that
    // matches no case falls through to the null return.
    switch (s) {
        case Shape::Box: return Box(Place("box", {10, 0}), {2, 2});
        case Shape::RotatedBox: return Box(Place("rbox", {10, 0}, 45), {2, 2});
        case Shape::Circle: return Circle(Place("circle", {10, 0}), 1);
        case Shape::Capsule: return Capsule(Place("capsule", {10, 0}), {2, 6});
        case Shape::CapsuleHorizontal:
            return Capsule(Place("hcapsule", {10, 0}), {6, 2}, CapsuleDirection2D::Horizontal);
        case Shape::CapsuleTurned: return Capsule(Place("tcapsule", {10, 0}, 90), {2, 6});
    }
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own harness. Loops
// over table rows stay within one fixture and therefore have to reset the engine themselves.
struct QueriesTest : ::testing::Test {
    testsupport::Harness h;
};

// ---- rays ----

struct RayCase {
    const char* what;
    Shape target;
    // The direction need not have unit length: the circle row passes {2, 0} and still expects a
    // distance of 9, not 4.5.
    Vec2 origin, dir;
    float distance;
    bool hit;
    // This and the two vectors below are compared only when a hit is expected, so the rows that
    // miss leave them at zero.
    float hitDistance;
    Vec2 point, normal;
};

TEST_F(QueriesTest, RaycastAgainstEveryShape) {
    // That circle is centred on (10, 2) with radius 1. A ray at y = 2.5 passes 0.5 above the
    // centre, so it meets the edge sqrt(1 - 0.25) = 0.866 before x = 10, at about 9.134.
    const float circleX = 10 - std::sqrt(0.75f);  // the capsule's top circle at y = 2.5
    // A ray that starts inside a shape reports distance 0, its own origin as the point and the
    // reversed direction as the normal. The rounded corner row tells the true outline from the
    // bounding box: at y = 2.9 the capsule begins at 10 - sqrt(1 - 0.81) = 9.564, just past the
    // ray's end at 9.5, though its bounds begin at 9.
    const RayCase cases[] = {
        {"box face", Shape::Box, {0, 0}, {1, 0}, 20, true, 9, {9, 0}, {-1, 0}},
        {"box from above", Shape::Box, {10, 10}, {0, -1}, 20, true, 9, {10, 1}, {0, 1}},
        {"rotated box corner", Shape::RotatedBox, {0, 0}, {1, 0}, 20, true, 10 - kRoot2, {10 - kRoot2, 0}, {-1 / kRoot2, 1 / kRoot2}},
        {"circle", Shape::Circle, {0, 0}, {2, 0}, 20, true, 9, {9, 0}, {-1, 0}},
        {"capsule middle", Shape::Capsule, {0, 0}, {1, 0}, 20, true, 9, {9, 0}, {-1, 0}},
        {"capsule round end", Shape::Capsule, {0, 2.5f}, {1, 0}, 20, true, circleX, {circleX, 2.5f}, {-std::sqrt(0.75f), 0.5f}},
        {"capsule top", Shape::Capsule, {10, 10}, {0, -1}, 20, true, 7, {10, 3}, {0, 1}},
        {"horizontal capsule", Shape::CapsuleHorizontal, {0, 0}, {1, 0}, 20, true, 7, {7, 0}, {-1, 0}},
        {"turned capsule", Shape::CapsuleTurned, {0, 0}, {1, 0}, 20, true, 7, {7, 0}, {-1, 0}},
        {"too short", Shape::Box, {0, 0}, {1, 0}, 8.5f, false, 0, {}, {}},
        {"passes above", Shape::Circle, {0, 1.5f}, {1, 0}, 20, false, 0, {}, {}},
        {"passes the capsule's rounded corner", Shape::Capsule, {0, 2.9f}, {1, 0}, 9.5f, false, 0, {}, {}},
        {"points away", Shape::Box, {0, 0}, {-1, 0}, 20, false, 0, {}, {}},
        {"starts inside a box", Shape::Box, {10.5f, 0.5f}, {1, 0}, 20, true, 0, {10.5f, 0.5f}, {-1, 0}},
        {"starts inside a circle", Shape::Circle, {10, 0}, {0, 1}, 20, true, 0, {10, 0}, {0, -1}},
        {"starts inside a capsule end", Shape::Capsule, {10, 2.8f}, {1, 0}, 20, true, 0, {10, 2.8f}, {-1, 0}},
        {"starts inside, zero length", Shape::RotatedBox, {10, 1.2f}, {1, 0}, 0, true, 0, {10, 1.2f}, {-1, 0}},
        {"zero length outside", Shape::Box, {0, 0}, {1, 0}, 0, false, 0, {}, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The targets all share the centre (10, 0), so one left over from an earlier row could
        // answer in place of this row's target.
        Engine::Reset();
        Collider2D* target = MakeTarget(c.target);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.distance, Physics2D::AllLayers);
        // A failed ASSERT leaves the whole test function, so the rows after it do not run. The
        // trace above names the row that failed.
        ASSERT_EQ(static_cast<bool>(hit), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(hit.distance, c.hitDistance, kTol);
        EXPECT_NEAR(hit.point.x, c.point.x, kTol);
        EXPECT_NEAR(hit.point.y, c.point.y, kTol);
        EXPECT_NEAR(hit.normal.x, c.normal.x, kTol);
        EXPECT_NEAR(hit.normal.y, c.normal.y, kTol);
        // The fraction is the part of the ray used up, such as 9 / 20 = 0.45. A ray of length 0
        // would divide 0 by 0, so 0 is expected there.
        EXPECT_NEAR(hit.fraction, c.distance > 0 ? c.hitDistance / c.distance : 0.0f, kTol);
    }
}

TEST_F(QueriesTest, RaycastAllListsNearestFirstAndRaycastTakesTheNearest) {
    // The colliders are created in the order far, near, middle, so a list in creation order would
    // fail the checks below.
    Collider2D* far = Box(Place("far", {30, 0}), {2, 2});
    Collider2D* nearC = Circle(Place("near", {10, 0}), 1);
    Collider2D* middle = Capsule(Place("middle", {20, 0}), {2, 6});
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, nearC);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_NEAR(all[0].distance, 9, kTol);
    EXPECT_NEAR(all[1].distance, 19, kTol);
    EXPECT_NEAR(all[2].distance, 29, kTol);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::AllLayers).collider, nearC);
    // Starting inside the middle one: it comes first at 0, the near one is behind the ray.
    auto fromInside = Physics2D::RaycastAll({20, 0}, {1, 0}, 100, Physics2D::AllLayers);
    ASSERT_EQ(fromInside.size(), 2u);
    EXPECT_EQ(fromInside[0].collider, middle);
    // Compared exactly, because a start inside a collider has to give a true 0 and not merely a
    // small distance.
    EXPECT_EQ(fromInside[0].distance, 0.0f);
    EXPECT_EQ(fromInside[1].collider, far);
}

TEST_F(QueriesTest, AttackStepRayStopsAtTheBody) {
    // The mover's attack step: a 30-unit step plus a half width of 15 toward a body 20 away.
    Collider2D* body = Capsule(Place("body", {20 + 5, 0}), {10, 40});  // front face 20 from the root
    // The ray is 45 long and passes well beyond the front face. The distance must be the gap of 20
    // to that face, not the 25 to the body's centre.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 30 + 15, Physics2D::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, body);
    EXPECT_NEAR(hit.distance, 20, kTol);
}

// ---- box casts ----

struct CastCase {
    const char* what;
    Shape target;
    Vec2 origin, size;
    float angle;
    Vec2 dir;
    float distance;
    bool hit;
    // How far the cast box travels before it touches. With a half width of 1 and a target face at
    // x = 9, a box starting at x = 0 travels 8.
    float hitDistance;
    Vec2 normal;
    // A negative value skips this check. The rows that start overlapping use -1, because their
    // contact may lie anywhere in the shared area.
    float pointX;  // the contact's x (its y may lie anywhere along a flat contact)
};

TEST_F(QueriesTest, BoxCastAgainstEveryShape) {
    // A 45 degree turn on either side brings a corner forward by 1.414 where a flat face gives 1,
    // so both rotated rows expect 9 - 1.414 = 7.586. At distance 0 the same turn decides the hit:
    // a box at x = 12.3 reaches left to 10.886, inside the target's edge at 11, but unturned only
    // to 11.3. An overlap at the start gives the reversed direction as its normal, or zero when no
    // direction is given.
    const CastCase cases[] = {
        {"box", Shape::Box, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 8, {-1, 0}, 9},
        // The target's corner meets the cast box's face: the normal is that face's.
        {"rotated target box", Shape::RotatedBox, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 9 - kRoot2, {-1, 0}, 10 - kRoot2},
        {"rotated cast box", Shape::Box, {0, 0}, {2, 2}, 45, {1, 0}, 20, true, 9 - kRoot2, {-1, 0}, 9},
        {"circle", Shape::Circle, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 8, {-1, 0}, 9},
        {"capsule", Shape::Capsule, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 8, {-1, 0}, 9},
        {"capsule end from above", Shape::Capsule, {10, 10}, {2, 2}, 0, {0, -1}, 20, true, 6, {0, 1}, 10},
        {"horizontal capsule", Shape::CapsuleHorizontal, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 6, {-1, 0}, 7},
        {"turned capsule", Shape::CapsuleTurned, {0, 0}, {2, 2}, 0, {1, 0}, 20, true, 6, {-1, 0}, 7},
        {"too short", Shape::Box, {0, 0}, {2, 2}, 0, {1, 0}, 7.5f, false, 0, {}, 0},
        {"passes below", Shape::Circle, {0, -3}, {2, 2}, 0, {1, 0}, 20, false, 0, {}, 0},
        {"distance 0, overlapping", Shape::Box, {9.5f, 0}, {2, 2}, 0, {0, 0}, 0, true, 0, {0, 0}, -1},
        {"distance 0, apart", Shape::Box, {5, 0}, {2, 2}, 0, {0, 0}, 0, false, 0, {}, 0},
        {"distance 0, rotated into the corner", Shape::Box, {12.3f, 0}, {2, 2}, 45, {0, 0}, 0, true, 0, {0, 0}, -1},
        {"distance 0, unturned misses", Shape::Box, {12.3f, 0}, {2, 2}, 0, {0, 0}, 0, false, 0, {}, 0},
        {"distance 0 overlapping a capsule end", Shape::Capsule, {10, 3.5f}, {1, 1}, 0, {1, 0}, 0, true, 0, {-1, 0}, -1},
        {"distance 0 beside a capsule end", Shape::Capsule, {11.2f, 3.2f}, {0.8f, 0.8f}, 0, {0, 0}, 0, false, 0, {}, 0},
        {"starts overlapping, moving", Shape::Circle, {10, 0.5f}, {1, 1}, 0, {0, 1}, 20, true, 0, {0, -1}, -1},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Collider2D* target = MakeTarget(c.target);
        RaycastHit2D hit = Physics2D::BoxCast(c.origin, c.size, c.angle, c.dir, c.distance, Physics2D::AllLayers);
        ASSERT_EQ(static_cast<bool>(hit), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(hit.distance, c.hitDistance, 2e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, kTol);
        EXPECT_NEAR(hit.normal.y, c.normal.y, kTol);
        if (c.pointX >= 0) {
            EXPECT_NEAR(hit.point.x, c.pointX, 2e-3f);
        }
        // The contact point lies on or inside the struck collider.
        Bounds b = target->bounds();
        // The collider's bounds are grown by 0.01 on each side, so a contact exactly on the
        // surface does not fail through rounding.
        EXPECT_TRUE(Bounds::MinMax(Vec2(b.min()) - Vec2(0.01f), Vec2(b.max()) + Vec2(0.01f)).Contains(hit.point));
        // Normalizing a zero vector would divide by zero and give NaN, so a cast without a
        // direction keeps a zero one and its expected centroid is the origin.
        Vec2 dirUnit = glm::length(c.dir) > 0 ? glm::normalize(c.dir) : Vec2(0);
        // The centroid is the centre of the cast box at the moment of contact, not the contact
        // point: a box from (0, 0) that travels 8 ends centred on (8, 0) and touches at x = 9.
        Vec2 expectedCentroid = c.origin + dirUnit * hit.distance;
        EXPECT_NEAR(hit.centroid.x, expectedCentroid.x, kTol);
        EXPECT_NEAR(hit.centroid.y, expectedCentroid.y, kTol);
    }
}

TEST_F(QueriesTest, AttackBoxContactPointIsSharedByBothShapes) {
    // The attack box test: a box cast of distance 0 that overlaps a body capsule.
    Collider2D* body = Capsule(Place("body", {10, 0}), {4, 12});
    // The box covers x 1.5 to 8.5 and y 0.5 to 3.5, and the body begins at x = 8. The shared area
    // is thus a strip 0.5 wide, and the four limits below are its edges.
    RaycastHit2D hit = Physics2D::BoxCast({5, 2}, {7, 3}, 0, {0, 0}, 0, Physics2D::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, body);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_GE(hit.point.x, 8 - kTol);  // inside the body ...
    EXPECT_LE(hit.point.x, 8.5f + kTol);  // ... and inside the box
    EXPECT_GE(hit.point.y, 0.5f - kTol);
    EXPECT_LE(hit.point.y, 3.5f + kTol);
}

TEST_F(QueriesTest, BoxCastAllReturnsEveryColliderNearestFirst) {
    // The farthest target is created first, so creation order cannot pass for nearest first. The
    // last one covers x 0 to 1 and already overlaps the cast box, which covers -1 to 1.
    Collider2D* a = Circle(Place("a", {20, 0}), 1);
    Collider2D* b = Box(Place("b", {10, 0}), {2, 2});
    Collider2D* overlapped = Box(Place("c", {0.5f, 0}), {1, 1});
    auto hits = Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, 50, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, overlapped);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_NEAR(hits[1].distance, 8, 2e-3f);
    EXPECT_EQ(hits[2].collider, a);
    EXPECT_NEAR(hits[2].distance, 18, 2e-3f);
    // Distance 0: only the overlapped one.
    auto still = Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {0, 0}, 0, Physics2D::AllLayers);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].collider, overlapped);

    // Into a kept list: the same hits, and what the list held before is gone.
    std::vector<RaycastHit2D> kept(5);
    Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, 50, Physics2D::AllLayers, kept);
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].collider, hits[i].collider);
        // Exact equality is fair here because both forms run the same cast on an unchanged scene.
        EXPECT_EQ(kept[i].distance, hits[i].distance);
    }
    Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {0, 0}, 0, Physics2D::AllLayers, kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].collider, overlapped);
}

// ---- overlaps ----

struct OverlapCase {
    const char* what;
    Shape target;
    // Chooses the query: true runs the circle forms, which ignore size.y and the angle, and false
    // runs the box forms.
    bool circleQuery;
    Vec2 point, size;  // size.x is the radius for circles
    float angle;
    bool hit;
};

TEST_F(QueriesTest, OverlapBoxAndCircleAgainstEveryShape) {
    // The near misses lie inside the target's bounding box but outside its real outline. The small
    // box at (11.1, 1.1) has its nearest corner 0.9 right of and 0.9 above the circle's centre,
    // which is 1.273 away and beyond the radius of 1. A circle at (11.6, 1.6) is 0.849 from the
    // box corner (11, 1), so radius 0.8 misses and 0.9 touches.
    const OverlapCase cases[] = {
        {"box in box", Shape::Box, false, {10, 0}, {1, 1}, 0, true},
        {"box beside box", Shape::Box, false, {11.6f, 0}, {1, 1}, 0, false},
        {"turned box reaches", Shape::Box, false, {12.3f, 0}, {2, 2}, 45, true},
        {"box beside rotated box", Shape::RotatedBox, false, {11.2f, 1.2f}, {0.6f, 0.6f}, 0, false},
        {"box on rotated box corner", Shape::RotatedBox, false, {11.6f, 0}, {0.6f, 0.6f}, 0, true},
        {"box on circle", Shape::Circle, false, {11.2f, 0}, {1, 1}, 0, true},
        {"box in circle's box corner", Shape::Circle, false, {11.1f, 1.1f}, {0.4f, 0.4f}, 0, false},
        {"box on capsule side", Shape::Capsule, false, {11.2f, 0}, {1, 1}, 0, true},
        {"box by capsule round corner", Shape::Capsule, false, {11.1f, 3.1f}, {0.6f, 0.6f}, 0, false},
        {"box on horizontal capsule end", Shape::CapsuleHorizontal, false, {6.7f, 0}, {1, 1}, 0, true},
        {"box on turned capsule end", Shape::CapsuleTurned, false, {6.7f, 0}, {1, 1}, 0, true},
        {"box above turned capsule", Shape::CapsuleTurned, false, {10, 2.2f}, {1, 1}, 0, false},
        {"circle on box", Shape::Box, true, {11.9f, 0}, {1, 0}, 0, true},
        {"circle by box corner", Shape::Box, true, {11.6f, 1.6f}, {0.8f, 0}, 0, false},
        {"circle on box corner", Shape::Box, true, {11.6f, 1.6f}, {0.9f, 0}, 0, true},
        {"circle on rotated box", Shape::RotatedBox, true, {12, 0}, {0.7f, 0}, 0, true},
        {"circle on circle", Shape::Circle, true, {11.9f, 0}, {1, 0}, 0, true},
        {"circle beside circle", Shape::Circle, true, {12.1f, 0}, {1, 0}, 0, false},
        {"circle on capsule end", Shape::Capsule, true, {10, 3.9f}, {1, 0}, 0, true},
        {"circle by capsule corner", Shape::Capsule, true, {11.2f, 3.2f}, {0.5f, 0}, 0, false},
        {"circle inside capsule", Shape::Capsule, true, {10, 0}, {0.1f, 0}, 0, true},
        {"circle on horizontal capsule", Shape::CapsuleHorizontal, true, {10, 1.5f}, {0.6f, 0}, 0, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Collider2D* target = MakeTarget(c.target);
        // Both the single and the list form are asked the same question. With one target in the
        // world they must agree: the target and a list of one, or null and an empty list.
        Collider2D* one = c.circleQuery ? Physics2D::OverlapCircle(c.point, c.size.x, Physics2D::AllLayers)
                                        : Physics2D::OverlapBox(c.point, c.size, c.angle, Physics2D::AllLayers);
        auto all = c.circleQuery ? Physics2D::OverlapCircleAll(c.point, c.size.x, Physics2D::AllLayers)
                                 : Physics2D::OverlapBoxAll(c.point, c.size, c.angle, Physics2D::AllLayers);
        EXPECT_EQ(one, c.hit ? target : nullptr);
        EXPECT_EQ(all.size(), c.hit ? 1u : 0u);
    }
}

TEST_F(QueriesTest, OverlapAllListsEveryOverlapInEnableOrder) {
    Collider2D* first = Circle(Place("first", {1, 0}), 1);
    // Sits between two overlapping colliders in creation order, so the result has to skip it
    // without disturbing the order of the rest.
    Circle(Place("away", {10, 0}), 1);
    Collider2D* second = Box(Place("second", {-1, 0}), {1, 1});
    Collider2D* third = Capsule(Place("third", {0, 1}), {1, 2});
    auto all = Physics2D::OverlapCircleAll({0, 0}, 1, Physics2D::AllLayers);
    EXPECT_EQ(all, (std::vector<Collider2D*>{first, second, third}));
    // The single form gives the first entry of that list, so among several overlaps the earliest
    // enabled collider wins.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, Physics2D::AllLayers), first);
}

// ---- masks and the layer setup ----

TEST_F(QueriesTest, EveryQueryHonoursTheLayerMask) {
    int player = LayerMask::NameToLayer("PLAYER");
    int npc = LayerMask::NameToLayer("NPC");
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    // Both indices are used as shift counts below, where a negative one would be undefined
    // behaviour.
    ASSERT_GE(player, 0);
    ASSERT_GE(npc, 0);
    // The three colliders share one centre and each query reaches all of them, so only the mask
    // can decide which are returned.
    Collider2D* p = Box(Place("p", {10, 0}, 0, {1, 1}, player), {2, 2});
    Collider2D* n = Circle(Place("n", {10, 0}, 0, {1, 1}, npc), 1);
    Collider2D* hidden = Box(Place("hidden", {10, 0}, 0, {1, 1}, ignore), {2, 2});
    uint32_t npcMask = 1u << npc, playerMask = 1u << player;
    using Query = std::function<std::vector<Collider2D*>(uint32_t)>;
    // Reduces hits to their colliders, in the same order, so that casts and overlaps fit the one
    // Query signature.
    auto cols = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<Collider2D*> out;
        for (auto& h : hits) out.push_back(h.collider);
        return out;
    };
    // Single-result queries are wrapped as a list of none or one. The name is more than a label:
    // the loop below looks for "All" in it to decide how many results to expect.
    const std::pair<const char*, Query> queries[] = {
        {"Raycast", [](uint32_t m) { auto h = Physics2D::Raycast({0, 0}, {1, 0}, 20, m); return h ? std::vector<Collider2D*>{h.collider} : std::vector<Collider2D*>{}; }},
        {"RaycastAll", [&](uint32_t m) { return cols(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, m)); }},
        {"BoxCast", [](uint32_t m) { auto h = Physics2D::BoxCast({10, 0}, {1, 1}, 30, {0, 0}, 0, m); return h ? std::vector<Collider2D*>{h.collider} : std::vector<Collider2D*>{}; }},
        {"BoxCastAll", [&](uint32_t m) { return cols(Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 20, m)); }},
        {"OverlapBoxAll", [](uint32_t m) { return Physics2D::OverlapBoxAll({10, 0}, {1, 1}, 0, m); }},
        {"OverlapCircleAll", [](uint32_t m) { return Physics2D::OverlapCircleAll({10, 0}, 1, m); }},
    };
    for (auto& [name, q] : queries) {
        SCOPED_TRACE(name);
        EXPECT_EQ(q(npcMask), std::vector<Collider2D*>{n});
        EXPECT_EQ(q(playerMask), std::vector<Collider2D*>{p});
        EXPECT_TRUE(q(0).empty());
        auto both = q(npcMask | playerMask);
        // With both layers allowed, the list forms must return both colliders and the single forms
        // just one. Which one is left open, since the two lie at equal distance for the ray.
        EXPECT_EQ(both.size(), std::string(name).find("All") != std::string::npos ? 2u : 1u);
        auto defaults = q(Physics2D::DefaultRaycastLayers());
        EXPECT_EQ(std::count(defaults.begin(), defaults.end(), hidden), 0);
    }
    // The hidden collider is found once its own layer bit is asked for, so its absence above comes
    // from the default mask and not from the collider.
    EXPECT_EQ(Physics2D::OverlapBox({10, 0}, {1, 1}, 0, 1u << ignore), hidden);
}

// ---- colliders follow their objects and their own fields ----

TEST_F(QueriesTest, CollidersFollowPositionRotationScaleAndOffset) {
    GameObject* parent = Place("parent", {100, 0}, 0, {2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({5, 0, 0});
    BoxCollider2D* box = Box(child, {2, 1});
    box->SetOffset({1, 0});
    // World: centre (100 + 2*(5+1), 0) = (112, 0), size 4 x 2.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 112, kTol);
    EXPECT_NEAR(b.size().x, 4, kTol);
    EXPECT_NEAR(b.size().y, 2, kTol);
    // The box is 4 wide around x = 112, so its left face is at 110, which is 10 from the ray's
    // start.
    EXPECT_NEAR(Physics2D::Raycast({100, 0}, {1, 0}, 50, Physics2D::AllLayers).distance, 10, kTol);

    // Moving the parent moves the collider.
    parent->transform()->SetPosition({0, 0, 0});
    // The old place must be empty as well, so a stale copy of the shape would be noticed. The new
    // centre is 2 * (5 + 1) = 12.
    EXPECT_FALSE(Physics2D::OverlapCircle({112, 0}, 0.5f, Physics2D::AllLayers));
    EXPECT_EQ(Physics2D::OverlapCircle({12, 0}, 0.5f, Physics2D::AllLayers), box);

    // Mirroring the parent (facing left) puts the offset on the other side.
    parent->transform()->SetLocalScale({-2, 2, 1});
    EXPECT_NEAR(box->bounds().center.x, -12, kTol);
    EXPECT_EQ(Physics2D::OverlapCircle({-12, 0}, 0.5f, Physics2D::AllLayers), box);

    // Turning the parent by 90 degrees stands the box up: 2 wide, 4 tall, centred on (0, 12).
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetRotation(90);
    b = box->bounds();
    EXPECT_NEAR(b.center.x, 0, kTol);
    EXPECT_NEAR(b.center.y, 12, kTol);
    EXPECT_NEAR(b.size().x, 2, kTol);
    EXPECT_NEAR(b.size().y, 4, kTol);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 50, Physics2D::AllLayers).distance, 10, kTol);
}

TEST_F(QueriesTest, BoundsOfRotatedAndRoundShapes) {
    Bounds box = Box(Place("b", {0, 0}, 45), {2, 2})->bounds();
    EXPECT_NEAR(box.extents.x, kRoot2, kTol);
    EXPECT_NEAR(box.extents.y, kRoot2, kTol);
    Bounds circle = Circle(Place("c", {5, 5}, 0, {1, 3}), 1)->bounds();  // the larger scale counts
    EXPECT_NEAR(circle.extents.x, 3, kTol);
    EXPECT_NEAR(circle.extents.y, 3, kTol);
    Bounds capsule = Capsule(Place("k", {0, 0}, 90), {2, 6})->bounds();
    EXPECT_NEAR(capsule.extents.x, 3, kTol);
    EXPECT_NEAR(capsule.extents.y, 1, kTol);
    // The height of 3 is less than the width of 4, so the width sets the radius to 2 and the
    // height counts as at least 4.
    Bounds round = Capsule(Place("r", {0, 0}), {4, 3})->bounds();  // shorter than wide: a circle
    EXPECT_NEAR(round.extents.x, 2, kTol);
    EXPECT_NEAR(round.extents.y, 2, kTol);
}

TEST_F(QueriesTest, ResizedCollidersAreSeenAtOnce) {
    // The attack box: resized, re-offset, then tested in the same frame.
    int npc = LayerMask::NameToLayer("NPC");
    BoxCollider2D* attack = Box(Place("atk", {0, 0}), {1, 1});
    Collider2D* body = Capsule(Place("body", {9, 0}, 0, {1, 1}, npc), {2, 6});
    // Reads the bounds anew on each call, so changes to size and offset count at once. The mask
    // holds only the body's layer, which keeps the cast from finding the attack box itself.
    auto test = [&] {
        Bounds b = attack->bounds();
        return Physics2D::BoxCast(Vec2(b.center), attack->size(), 0, {0, 0}, 0, 1u << npc).collider;
    };
    EXPECT_EQ(test(), nullptr);
    // Size and offset are needed together. The resized box alone would cover x -5.25 to 5.25 and
    // stop short of the body at 8; shifted by 5.25 it covers 0 to 10.5.
    attack->SetSize({10.5f, 1});
    attack->SetOffset({5.25f, 0});
    EXPECT_EQ(test(), body);
    // Queries of any kind see the grown box.
    EXPECT_EQ(Physics2D::OverlapCircle({10.4f, 0}, 0.05f, 1u), attack);
    // The offset stays at 5.25, so the small box now covers x 4.75 to 5.75 and still misses the
    // body.
    attack->SetSize({1, 1});
    EXPECT_EQ(test(), nullptr);
    auto* circle = static_cast<CircleCollider2D*>(Circle(Place("ball", {-5, 0}), 0));
    // The probe's nearest point is 1.9 from the circle's centre at x = -5, too far for radius 0.
    // Radius 2.5 then reaches x = -2.5 and covers it.
    EXPECT_NE(Physics2D::OverlapCircle({-3, 0}, 0.1f, Physics2D::AllLayers), circle);
    circle->SetRadius(2.5f);
    EXPECT_EQ(Physics2D::OverlapCircle({-3, 0}, 0.1f, Physics2D::AllLayers), circle);
    auto* capsule = static_cast<CapsuleCollider2D*>(Capsule(Place("cap", {0, 20}), {2, 2}));
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 23}, 0.1f, Physics2D::AllLayers));
    // The height of 8 raises the top from y = 21 to 24, above the probe at 23.
    capsule->SetSize({2, 8});
    EXPECT_EQ(Physics2D::OverlapCircle({0, 23}, 0.1f, Physics2D::AllLayers), capsule);
    capsule->SetDirection(CapsuleDirection2D::Horizontal);  // now 2 long and 8 thick: a circle of 4
    EXPECT_EQ(Physics2D::OverlapCircle({0, 23}, 0.1f, Physics2D::AllLayers), capsule);
    EXPECT_FALSE(Physics2D::OverlapCircle({4.5f, 20}, 0.1f, Physics2D::AllLayers));
    // Now longer than it is thick, the capsule lies flat: it covers x -4 to 4 but only y 19 to 21.
    capsule->SetSize({8, 2});
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 23}, 0.1f, Physics2D::AllLayers));
    EXPECT_EQ(Physics2D::OverlapCircle({3, 20}, 0.1f, Physics2D::AllLayers), capsule);
}

TEST_F(QueriesTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    GameObject* g = Place("g", {0, 0});
    BoxCollider2D* box = Box(g, {2, 2});
    // Asks again on each call, so each change of state below is checked against a new query.
    auto found = [] { return Physics2D::OverlapCircle({0, 0}, 0.5f, Physics2D::AllLayers); };
    EXPECT_EQ(found(), box);
    box->SetEnabled(false);
    EXPECT_EQ(found(), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(found(), box);
    g->SetActive(false);
    EXPECT_EQ(found(), nullptr);
    EXPECT_NEAR(box->bounds().extents.x, 1, kTol);  // bounds still answer while off
    g->SetActive(true);
    EXPECT_EQ(found(), box);
    GameObject::Destroy(g);
    // Destruction is deferred, so the frame has to run before the collider is gone.
    h.Step();
    EXPECT_EQ(found(), nullptr);
}

TEST_F(QueriesTest, BadInputGivesNoResultAndOneLogLine) {
    Box(Place("g", {0, 0}), {2, 2});
    float nan = std::nanf("");
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 10, Physics2D::AllLayers));
    // Counted right after the first bad call, before the other queries get their bad values, so
    // the one line belongs to this ray.
    EXPECT_EQ(h.log().Count("[Physics2D] Raycast called with a non-finite value"), 1);
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, nan}, 0, {1, 0}, 10, Physics2D::AllLayers));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan, Physics2D::AllLayers), nullptr);
    // Infinite and negative lengths are clamped, not refused.
    EXPECT_TRUE(Physics2D::Raycast({-50, 0}, {1, 0}, INFINITY, Physics2D::AllLayers));
    // The length becomes 0, so the ray stays a point at x = -50, outside the box that covers -1 to
    // 1.
    EXPECT_FALSE(Physics2D::Raycast({-50, 0}, {1, 0}, -5, Physics2D::AllLayers));
    EXPECT_TRUE(Physics2D::Raycast({0.5f, 0}, {1, 0}, -5, Physics2D::AllLayers));  // starts inside
}

}  // namespace
