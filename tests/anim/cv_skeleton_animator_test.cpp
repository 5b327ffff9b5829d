/*
 * Checks how CVSkeletonAnimator plays, freezes, times and reports animations, and how
 * CVSkeletonAutoAnim works through a list of them. The harness steps frames of 1/45 s, so 45 steps
 * are one second, and the expected times and counts follow from that. Tests start an animation,
 * step, then read track 0 or what their subscribers recorded. The animator hooks into the
 * skeleton's events in its Start, which runs in the first harness step, and it needs a play speed
 * before time moves.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "framework/anim/CVSkeletonAutoAnim.h"
#include "tests/anim/AnimTestSkeleton.h"
#include "tests/support/Harness.h"

using namespace engine;
using Corvid::CVBaseAnimator;
using Corvid::CVSkeletonAnimator;

namespace {

struct CVSkeletonAnimatorTest : ::testing::Test {
    testsupport::Harness h;
    SkeletonAnimation* skel = nullptr;
    CVSkeletonAnimator* anim = nullptr;
    void SetUp() override {
        skel = animtest::MakeSkeleton();
        anim = skel->gameObject()->AddComponent<CVSkeletonAnimator>();
        // A new animator has play speed 0, which would hold the skeleton still.
        anim->SetPlaySpeed(1);
    }
    TrackEntry* Current() { return skel->state()->GetCurrent(0); }
};

}  // namespace

TEST_F(CVSkeletonAnimatorTest, RepeatedPlayWithSameLoopFlagIsIgnoredEvenWhenForced) {
    anim->Play("one1", false, false);
    h.Step(10);
    TrackEntry* first = Current();
    float t = first->trackTime;
    // 10 frames are 0.222 s, so a restart by the calls below would show as a track time back at 0.
    EXPECT_GT(t, 0.2f);
    anim->Play("one1", false, true);
    anim->Play(CVBaseAnimator::NameToId("one1"), false, true);
    EXPECT_EQ(Current(), first);
    EXPECT_FLOAT_EQ(Current()->trackTime, t);
}

TEST_F(CVSkeletonAnimatorTest, OtherLoopFlagRestartsFromTheBeginning) {
    anim->Play("one1", false, false);
    h.Step(10);
    // The last argument is false here: the changed loop flag is enough to start over, and the time
    // is 0 at once, before another step.
    anim->Play("one1", true, false);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->loop);
    EXPECT_FLOAT_EQ(Current()->trackTime, 0.0f);
}

TEST_F(CVSkeletonAnimatorTest, UnknownNameOrIdIsLoggedOnceAndChangesNothing) {
    anim->Play("loop2", true, false);
    h.Step(3);
    TrackEntry* before = Current();
    float t = before->trackTime;
    // Six failed calls, three by name and three by id, must leave one log line for each way of
    // calling.
    for (int i = 0; i < 3; ++i) {
        anim->Play("nope", true, false);
        anim->Play(CVBaseAnimator::NameToId("nope"), true, false);
    }
    EXPECT_EQ(Current(), before);
    EXPECT_FLOAT_EQ(Current()->trackTime, t);
    EXPECT_EQ(h.log().Count("no animation 'nope'"), 1);
    EXPECT_EQ(h.log().Count("no animation with id"), 1);
}

TEST_F(CVSkeletonAnimatorTest, HashTableHoldsEveryAnimationOfTheData) {
    EXPECT_EQ(anim->sHashToName.size(), animtest::TestData()->animations.size());
    EXPECT_EQ(anim->sHashToName.at(CVBaseAnimator::NameToId("evt")), "evt");
    anim->Play(CVBaseAnimator::NameToId("half"), false, false);
    EXPECT_EQ(Current()->name(), "half");
}

TEST_F(CVSkeletonAnimatorTest, StatusAndSpeedAreIndependent) {
    anim->SetStatus(false);
    anim->SetPlaySpeed(2);
    // Status off puts 0 into timeScale but keeps the speed of 2 aside, so switching it on again
    // restores 2 and not 1.
    EXPECT_FLOAT_EQ(skel->timeScale, 0.0f);
    EXPECT_FLOAT_EQ(anim->playSpeed(), 2.0f);
    EXPECT_FALSE(anim->status());
    anim->SetStatus(true);
    EXPECT_FLOAT_EQ(skel->timeScale, 2.0f);
    EXPECT_TRUE(anim->status());
    // Frozen means frozen: no time passes while the status is off.
    anim->Play("loop2", true, false);
    anim->SetStatus(false);
    h.Step(5);
    EXPECT_FLOAT_EQ(Current()->trackTime, 0.0f);
}

// Status alone does not make a new animator run: switching it on writes the stored play speed,
// still 0, into timeScale.
TEST(CVSkeletonAnimatorFresh, StatusOnBeforeAnySpeedWriteStandsStill) {
    testsupport::Harness h;
    auto* skel = animtest::MakeSkeleton();
    auto* anim = skel->gameObject()->AddComponent<CVSkeletonAnimator>();
    EXPECT_TRUE(anim->status());
    EXPECT_FLOAT_EQ(anim->playSpeed(), 0.0f);
    anim->SetStatus(true);
    EXPECT_FLOAT_EQ(skel->timeScale, 0.0f);
}

// Track time is divided by the animation's length, after wrapping for loops: 5 s of the 2 s loop
// leave 1 s, which gives 0.5. "zero" has no length to divide by, and the answer is 0.
TEST_F(CVSkeletonAnimatorTest, NormalizedTimeTable) {
    struct Case {
        const char* anim;
        bool loop;
        float trackTime;
        float expected;
    } cases[] = {
        {"loop2", true, 5.0f, 0.5f},   // wraps for loops
        {"loop2", true, 1.0f, 0.5f},
        {"one1", false, 1.5f, 1.5f},   // not clamped for one-shots
        {"one1", false, 0.25f, 0.25f},
        {"zero", false, 3.0f, 0.0f},   // start equals end
        {"zero", true, 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Without an empty track, a second row with the same name and loop flag would be an
        // ignored repeat and would reuse the entry of the row before.
        skel->state()->ClearTrack(0);
        anim->Play(c.anim, c.loop, false);
        Current()->trackTime = c.trackTime;
        EXPECT_NEAR(anim->normalizedTime(), c.expected, 1e-5) << c.anim << " at " << c.trackTime;
    }
    skel->state()->ClearTrack(0);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);  // an empty track
}

TEST_F(CVSkeletonAnimatorTest, OneShotNormalizedTimeReachesOneAndKeepsGrowing) {
    anim->Play("half", false, false);
    // 45 frames are 1 s, twice the 0.5 s length.
    h.Step(45);
    EXPECT_NEAR(anim->normalizedTime(), 2.0f, 1e-3);
}

TEST_F(CVSkeletonAnimatorTest, EventFiresOnceInTheFirstFramePastItsTime) {
    std::vector<std::pair<int, std::string>> seen;  // (frame, name)
    Corvid::AnimEventValues hitValues;
    auto sub = anim->onAnimTriggerEvent.Subscribe([&](const std::string& n, const Corvid::AnimEventValues& v) {
        seen.emplace_back(Time::frameCount, n);
        if (n == "hit") hitValues = v;
    });
    anim->Play("evt", false, false);
    int start = Time::frameCount;
    // 60 frames are 1.33 s, past the end of the 1 s animation, so a count of two also shows that a
    // one-shot sends nothing again after its end.
    h.Step(60);
    // 0.3 s is frame 13.5 at 45 fps: the 14th frame is the first whose time passes it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(start + 14, std::string("hit")));
    EXPECT_EQ(seen[1].second, "SetHitDataIndex");
    EXPECT_EQ(seen[1].first, start + 34);  // 0.75 s = frame 33.75
    ASSERT_EQ(hitValues.size(), 3u);
    EXPECT_EQ(std::get<int>(hitValues[0]), 4);
    EXPECT_FLOAT_EQ(std::get<float>(hitValues[1]), 2.5f);
    EXPECT_EQ(std::get<std::string>(hitValues[2]), "x");
}

TEST_F(CVSkeletonAnimatorTest, LoopingEventsFireOncePerLoopIncludingTimeZero) {
    int hits = 0, gos = 0;
    auto sub = anim->onAnimTriggerEvent.Subscribe([&](const std::string& n, const Corvid::AnimEventValues&) {
        if (n == "hit") ++hits;
        if (n == "go") ++gos;
    });
    anim->Play("evt", true, false);
    // 140 frames are 3.11 s: hits fall at 0.3, 1.3 and 2.3 s, and the next is not due until 3.3 s.
    h.Step(45 * 3 + 5);  // a little over three loops
    EXPECT_EQ(hits, 3);
    anim->Play("start0", true, false);
    // 95 frames are 2.11 s, with starts at 0, 1 and 2 s; the first counts although the track
    // begins right on it.
    h.Step(45 * 2 + 5);  // the start of loops 1, 2 and 3
    EXPECT_EQ(gos, 3);
}

TEST_F(CVSkeletonAnimatorTest, CompletionCallbacksOncePerOneShotAndPerLoop) {
    std::vector<std::string> done;
    anim->onAnimCompleteCallback = [&](const std::string& n) { done.push_back(n); };
    anim->Play("half", false, false);
    h.Step(45);
    EXPECT_EQ(done, std::vector<std::string>{"half"});
    done.clear();
    anim->Play("half", true, false);
    // The loop ends at 0.5, 1, 1.5 and 2 s, which makes four calls, while the one-shot above ran
    // for twice its length and made one.
    h.Step(45 * 2 + 5);  // 2.1 s of a 0.5 s loop
    EXPECT_EQ(done.size(), 4u);
}

TEST_F(CVSkeletonAnimatorTest, EventsBeforeTheStartHandlerAreNotForwarded) {
    auto* other = animtest::MakeSkeleton("late");
    auto* late = other->gameObject()->AddComponent<CVSkeletonAnimator>();
    int count = 0;
    auto sub = late->onAnimTriggerEvent.Subscribe([&](const std::string&, const Corvid::AnimEventValues&) { ++count; });
    other->state()->SetAnimation(0, "evt", false);
    // Steps the skeleton directly and not through the harness, so the animator's Start has not run
    // yet.
    other->Step(0.5f);  // the hit at 0.3 s happens before Start
    EXPECT_EQ(count, 0);
    late->SetPlaySpeed(1);
    h.Step(25);  // Start runs, then the 0.75 s event passes
    EXPECT_EQ(count, 1);
}

TEST_F(CVSkeletonAnimatorTest, MessagesRunAfterEveryEventSubscriber) {
    std::vector<std::string> order;
    // Subscribed before the event handler below, yet expected after it: the order does not follow
    // the order of subscribing.
    auto msg = skel->SubscribeMessage("SetHitDataIndex", [&](const EventKey& e) {
        order.push_back("redirect " + std::to_string(e.intValue));
    });
    h.Step(1);  // Start subscribes the animator
    auto sub = anim->onAnimTriggerEvent.Subscribe([&](const std::string& n, const Corvid::AnimEventValues&) {
        order.push_back("event " + n);
    });
    anim->Play("evt", false, false);
    h.Step(40);
    EXPECT_EQ(order, (std::vector<std::string>{"event hit", "event SetHitDataIndex", "redirect 10"}));
}

TEST_F(CVSkeletonAnimatorTest, SetupAttachmentsClearsThenAppliesThreePartConfigs) {
    GameObject* go = skel->gameObject();
    Skeleton* sk = skel->skeleton();
    CVSkeletonAnimator::SetupAttachments(go, {"default/head"});
    EXPECT_EQ(sk->GetAttachment(0), nullptr);
    EXPECT_EQ(sk->GetAttachment(1), nullptr);
    // The second part names the slot and the third the attachment; the first need not match
    // anything in the data. A fourth part is ignored, a config of two parts sets nothing and logs
    // nothing, and an unknown slot or attachment logs one line.
    CVSkeletonAnimator::SetupAttachments(go, {"skin/body/b/ignored", "x/head", "x/nope/h", "x/head/missing"});
    ASSERT_NE(sk->GetAttachment(0), nullptr);
    EXPECT_EQ(sk->GetAttachment(0)->name, "b");
    EXPECT_EQ(sk->GetAttachment(1), nullptr);
    EXPECT_EQ(h.log().Count("[CVSkeletonAnimator]"), 2);  // the two that name nothing
    // An animation does not undo them.
    anim->Play("loop2", true, false);
    h.Step(3);
    EXPECT_EQ(sk->GetAttachment(0)->name, "b");
    // An object without a skeleton is left alone.
    CVSkeletonAnimator::SetupAttachments(GameObject::Create("plain"), {"a/b/c"});
    CVSkeletonAnimator::SetupAttachments(nullptr, {"a/b/c"});
}

TEST_F(CVSkeletonAnimatorTest, CrossfadeBlendsThenSettles) {
    // The shared data has mix 0, so this test brings its own with 0.2 s. "flat" has no arm keys,
    // so the arm blends from 90 back to its rest angle 0, and 0.1 s of the 0.2 s gives 45.
    auto data = SkeletonData::FromJson(json::parse(R"({
      "mix": 0.2,
      "bones": [ {"name": "root"}, {"name": "arm", "parent": "root"} ],
      "animations": [ {"name": "up", "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}, "duration": 1},
                      {"name": "flat", "duration": 1} ] })"), "mix");
    skel->SetSkeletonData(data);
    skel->state()->SetAnimation(0, "up", true);
    skel->Step(0.1f);
    EXPECT_NEAR(skel->skeleton()->bones[1].rotation, 90, 1e-3);
    skel->state()->SetAnimation(0, "flat", true);
    skel->Step(0.1f);  // halfway through the mix
    EXPECT_NEAR(skel->skeleton()->bones[1].rotation, 45, 1e-3);
    skel->Step(0.15f);
    EXPECT_NEAR(skel->skeleton()->bones[1].rotation, 0, 1e-3);
}

TEST_F(CVSkeletonAnimatorTest, BoneFollowerTracksTheScaledMirroredPose) {
    GameObject* go = skel->gameObject();
    go->transform()->SetLocalScale({-20, 20, 1});
    go->transform()->SetPosition({100, 50, 0});
    GameObject* point = GameObject::Create("GameHitPoint", go->transform());
    point->AddComponent<BoneFollower>()->bone = "hand";
    anim->Play("one1", false, false);
    // One frame turns the arm by 2 degrees to 88, which puts the hand about 1.07 out on x; scaled
    // by -20 and moved by 100, that is about 78.6.
    h.Step(1);
    // hand: arm at (1,0) rotated 90 (minus a little of the animation), hand 2 along it.
    const Bone& hand = skel->skeleton()->bones[2];
    Vec3 expected = go->transform()->TransformPoint({hand.worldX, hand.worldY, 0});
    EXPECT_NEAR(point->transform()->position().x, expected.x, 1e-3);
    EXPECT_NEAR(point->transform()->position().y, expected.y, 1e-3);
    EXPECT_LT(point->transform()->position().x, 100.0f);  // mirrored to the left
    h.Step(44);
    // one1 ends with the arm rotated back to 0: the hand lies on the x axis, 3 units out.
    EXPECT_NEAR(point->transform()->position().x, 100 - 3 * 20, 1e-2);
    EXPECT_NEAR(point->transform()->position().y, 50, 1e-2);
}

namespace {
struct AutoAnimTest : ::testing::Test {
    testsupport::Harness h;
    SkeletonAnimation* skel = nullptr;
    Corvid::CVSkeletonAutoAnim* Make(std::vector<Corvid::AutoAnimInfo> flow) {
        skel = animtest::MakeSkeleton("auto");
        auto* a = skel->gameObject()->AddComponent<Corvid::CVSkeletonAutoAnim>();
        a->AnimFlowData = std::move(flow);
        return a;
    }
    // Writes a loop as "name+loop" and an empty track as "-", so one comparison checks both the
    // name and the loop flag.
    std::string Playing() {
        auto* e = skel->state()->GetCurrent(0);
        return e ? e->name() + (e->loop ? "+loop" : "") : "-";
    }
};
}  // namespace

TEST_F(AutoAnimTest, OneShotPlaysItsLengthThenLoopRunsForGood) {
    Make({{"half", false, 0}, {"loop2", true, 0}});
    h.Step(1);
    EXPECT_EQ(Playing(), "half");
    h.Step(20);  // 21 frames < 0.5 s
    EXPECT_EQ(Playing(), "half");
    // 26 frames are 0.578 s: a one-shot with duration 0 is held for its own length, here 0.5 s.
    h.Step(5);
    EXPECT_EQ(Playing(), "loop2+loop");
    h.Step(200);
    EXPECT_EQ(Playing(), "loop2+loop");
}

TEST_F(AutoAnimTest, EmptyNameKeepsCurrentForItsDuration) {
    Make({{"", false, 2.0f}, {"one1", true, 0}});
    skel->state()->SetAnimation(0, "half", true);
    h.Step(80);  // 1.78 s
    EXPECT_EQ(Playing(), "half+loop");
    // 92 frames are 2.04 s, past the 2 s for which the empty entry leaves the current animation
    // alone.
    h.Step(12);
    EXPECT_EQ(Playing(), "one1+loop");
}

TEST_F(AutoAnimTest, LoopWithoutDurationIsReplacedInTheSameFrame) {
    // With duration 0 a loop gives the flow nothing to wait for, so it moves on at once; a loop
    // stays on when it is the last entry.
    Make({{"loop2", true, 0}, {"half", false, 0}});
    h.Step(1);
    EXPECT_EQ(Playing(), "half");
    h.Step(40);
    EXPECT_EQ(Playing(), "half");  // the routine ended; the last animation stays
    EXPECT_EQ(skel->gameObject()->GetComponent<Corvid::CVSkeletonAutoAnim>()->RunningRoutineCount(), 0u);
}
