/*
 * Feeds skeleton descriptions, one loaded as a resource and the others written inline, through the
 * loader and checks the bones, slots and animations that come out. Bad input is judged twice: by
 * what is left in the data and by how many matching log lines the harness caught, so the Harness
 * is created before anything is loaded. The curve test needs no skeleton and calls Curve::Apply
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "tests/support/Harness.h"

using namespace engine;

TEST(SkeletonDataTest, TestSkeletonAssetLoads) {
    testsupport::Harness h;
    auto sk = Resources::Load<SkeletonData>("Skeletons/Test/Test");
    ASSERT_TRUE(sk);
    EXPECT_GE(sk->bones.size(), 10u);
    EXPECT_EQ(sk->bones[0].parent, -1);
    // A parent's index is below its child's, so one forward pass over the bones meets each parent
    // before its children. The loop starts at 1 because bone 0 is the root, whose parent is -1.
    for (size_t i = 1; i < sk->bones.size(); ++i) EXPECT_LT(sk->bones[i].parent, static_cast<int>(i));
    const AnimationData* punch = sk->FindAnimation("punch");
    ASSERT_NE(punch, nullptr);
    EXPECT_FLOAT_EQ(punch->duration, 0.6f);
    ASSERT_EQ(punch->events.size(), 1u);
    EXPECT_EQ(punch->events[0].name, "hit");
    const AnimationData* idle = sk->FindAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 2.0f);  // the last key
    int head = sk->FindSlot("head");
    // FindSlot returns an index that is used to subscript the slots below, so a negative result
    // has to stop the test here.
    ASSERT_GE(head, 0);
    EXPECT_GE(sk->slots[head].FindAttachment("head_hurt"), 0);
    EXPECT_EQ(h.log().Count("[SkeletonData]"), 0);
}

TEST(SkeletonDataTest, BadEntriesAreSkippedWithOneLineEach) {
    testsupport::Harness h;
    // Seven faults are planted: a bone with an unknown parent, an unknown attachment type, a
    // polygon of two points, a slot on the dropped bone "arm", a timeline for that same bone, an
    // unknown curve and an animation without a name. Dropping "arm" therefore costs two further
    // lines, one for each place that refers to it.
    json j = json::parse(R"({
      "bones": [ {"name": "root"}, {"name": "arm", "parent": "nope"}, {"name": "leg", "parent": "root"} ],
      "slots": [ {"name": "s", "bone": "leg", "attachments": [
                    {"name": "a", "type": "circle"}, {"name": "b", "type": "star"},
                    {"name": "p", "type": "polygon", "points": [[0,0],[1,0]]} ]},
                 {"name": "t", "bone": "arm"} ],
      "animations": [ {"name": "x", "bones": {"arm": {"rotate": [{"time": 0}]},
                                               "leg": {"rotate": [{"time": 1, "angle": 5, "curve": "wiggly"}],
                                                       "scale": [{"time": 2, "x": 2}]}}},
                      {"nameless": true} ]
    })");
    auto sk = SkeletonData::FromJson(j, "inline");
    ASSERT_TRUE(sk);
    EXPECT_EQ(sk->bones.size(), 2u);
    ASSERT_EQ(sk->slots.size(), 1u);
    EXPECT_EQ(sk->slots[0].attachments.size(), 1u);
    ASSERT_EQ(sk->animations.size(), 1u);
    EXPECT_EQ(sk->animations[0].bones.size(), 1u);  // the scale timeline of "leg"
    // The duration is the time of the last key that was kept, here the scale key at 2.
    EXPECT_FLOAT_EQ(sk->animations[0].duration, 2.0f);
    EXPECT_EQ(h.log().Count("[SkeletonData] inline"), 7);
}

TEST(SkeletonDataTest, NoBonesGivesNull) {
    testsupport::Harness h;
    EXPECT_FALSE(SkeletonData::FromJson(json::parse(R"({"slots": []})"), "empty"));
    EXPECT_FALSE(Resources::Load<SkeletonData>("Skeletons/Test/DoesNotExist"));
    // The filter is the source name given to FromJson, so this counts the report about the missing
    // bones and not the failed resource load.
    EXPECT_EQ(h.log().Count("empty"), 1);
}

TEST(CurveTest, LinearSteppedAndBezier) {
    Curve lin;
    EXPECT_FLOAT_EQ(lin.Apply(0.25f), 0.25f);
    Curve st;
    st.type = Curve::Type::Stepped;
    // A stepped curve holds the start value through the whole interval and jumps only at its end.
    EXPECT_FLOAT_EQ(st.Apply(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(st.Apply(1.0f), 1.0f);
    Curve bz;
    bz.type = Curve::Type::Bezier;
    bz.cx1 = 0.42f, bz.cy1 = 0, bz.cx2 = 0.58f, bz.cy2 = 1;  // ease in-out: symmetric
    // At parameter 0.5 the curve has x = 0.375 * 0.42 + 0.375 * 0.58 + 0.125 = 0.5 and y = 0.375 +
    // 0.125 = 0.5, so the midpoint maps to itself.
    EXPECT_NEAR(bz.Apply(0.5f), 0.5f, 1e-3);
    EXPECT_LT(bz.Apply(0.2f), 0.2f);
    EXPECT_GT(bz.Apply(0.8f), 0.8f);
    Curve same = bz;
    same.cx1 = same.cy1 = 1.0f / 3, same.cx2 = same.cy2 = 2.0f / 3;  // a straight bezier is linear
    EXPECT_NEAR(same.Apply(0.3f), 0.3f, 1e-3);
}
