// The kinematic mover: contact flags against the stage, the three kinds of step with their
// wall, sky, ground and spread rules, and the attack step's stop at the opponent's body.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/IBattleCamera.h"
#include "fighters/move/FighterMoveController2D.h"
#include "game/stage/MapInfo.h"
#include "tests/fighters/FighterTestSupport.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixture for the mover tests, with a stage, a registered fake camera and a 16:9 screen. The
// camera's two positions, p1 for the human and p2 for the enemy, drive the spread and height
// rules; the mover's own position is what the wall, sky and ground rules look at.
struct MoverTest : ::testing::Test {
    testsupport::Harness h;
    FakeBattleCamera* camera = nullptr;

    void SetUp() override {
        MakeStage();
        camera = engine::GameObject::Create("Camera")->AddComponent<FakeBattleCamera>();
        IBattleCamera::Register(camera);
        // 1920 by 1080 is an aspect of 1.778, which gives the spread limit of 325.
        SetAspect(1920, 1080);
    }
    // The registration is static and would outlast the fixture, leaving a pointer to a camera that
    // goes away with this test's harness.
    void TearDown() override { IBattleCamera::Register(nullptr); }
    // The parameter is named h_ because the body needs the fixture's member h, which a parameter h
    // would hide.
    void SetAspect(int w, int h_) { h.platform().renderDevice().SetOutputSize({w, h_}); }

    /// A fighter root at pos with a "BODY" capsule (12 x 22 unless told) and its mover.
    FighterMoveController2D* Fighter(Vec3 pos, bool human = false, Vec2 body = {12, 22}) {
        engine::GameObject* root = MakeFighterRoot(pos, human ? "PLAYER" : "NPC", body);
        if (human) AddHumanMarker(root);
        // The mover is added last, when the body and the human marker are in place. It looks for
        // its BODY child as soon as it is added, as the log check in the last test shows.
        return root->AddComponent<FighterMoveController2D>();
    }
};

TEST_F(MoverTest, SpreadLimitByAspect) {
    // The limit does not simply grow with the width: it is 250 up to 1.34, 325 from 1.35 to 1.99,
    // 400 from 2.0 to 2.29, and 325 again from 2.3. The pairs sit close to each change, so a moved
    // threshold shows up.
    const std::pair<float, float> table[] = {{1.0f, 250},   {1.333f, 250}, {1.34f, 250}, {1.35f, 325},
                                             {1.778f, 325}, {1.99f, 325},  {2.0f, 400},  {2.29f, 400},
                                             {2.3f, 325},   {2.4f, 325}};
    for (auto [aspect, spread] : table)
        EXPECT_EQ(FighterMoveController2D::SpreadLimit(aspect), spread) << aspect;
}

TEST_F(MoverTest, GroundedWithinTheMarginAndLandingLastsOneFrame) {
    // The body is 22 tall, so its bottom is 11 below the root.
    auto* m = Fighter({0, 12, 0});
    h.Step();
    EXPECT_TRUE(m->isGrounded());  // bottom 1 above the ground
    m->transform()->SetPosition({0, 13, 0});
    h.Step();
    EXPECT_FALSE(m->isGrounded());  // 2 above: not within the margin

    // At 60 the bottom is 49 above the ground, so this frame is recorded as airborne. Landing is
    // an edge between two frames and needs such a frame before it.
    m->transform()->SetPosition({0, 60, 0});
    h.Step();
    // The root at 11 puts the bottom exactly on the ground at 0.
    m->transform()->SetPosition({0, 11, 0});
    h.Step();
    EXPECT_TRUE(m->becameGroundedThisFrame());
    EXPECT_FALSE(m->wasGroundedLastFrame());
    // Nothing moves in this frame. The contact stays while the landing flag drops, because the
    // frame before was already grounded.
    h.Step();
    EXPECT_TRUE(m->isGrounded());
    EXPECT_FALSE(m->becameGroundedThisFrame());
    EXPECT_TRUE(m->wasGroundedLastFrame());
}

TEST_F(MoverTest, WallAndSkyContacts) {
    // The walls are at 480 and -480 and the body is 12 wide, so half of it, 6, and a gap of 1 are
    // taken off. The contact flags have a margin and do not need an actual touch.
    auto* m = Fighter({480 - 6 - 1, 200, 0});
    h.Step();
    EXPECT_TRUE(m->hitWall());
    EXPECT_FALSE(m->hitSky());
    EXPECT_FALSE(m->isGrounded());
    // The upper left corner, with a gap of 1 to the wall and 1 to the sky at 320, shows that one
    // frame can report both contacts.
    m->transform()->SetPosition({-480 + 6 + 1, 320 - 11 - 1, 0});
    h.Step();
    EXPECT_TRUE(m->hitWall());
    EXPECT_TRUE(m->hitSky());
    EXPECT_TRUE(m->collisionState().left);
    EXPECT_FALSE(m->collisionState().right);
    // Back in open space, every flag from the corner has to be cleared by the next frame.
    m->transform()->SetPosition({0, 200, 0});
    h.Step();
    EXPECT_FALSE(m->collisionState().hasCollision());
}

TEST_F(MoverTest, HorizontalRules) {
    // One step and the change in x it should make. The field human chooses which side of the
    // spread rule applies, and expected is relative to the start x, not a final position.
    struct Case {
        const char* what;
        bool human;
        engine::Vec2i screen;
        float p1x, p2x;  // the camera's fighters
        float x;         // this fighter
        float dx;
        bool selfMade;
        float expected;
    };
    // These are 471 and -471, so a step of 10 overshoots the wall by 7 and the room left is 3.
    const float nearRight = 480 - 6 - 3, nearLeft = -480 + 6 + 3;  // 3 from the wall
    // At a wall, a self-made step of 10 turns into -5, while a push is cut to the 3 that are left.
    // The spread test adds the signed step to the distance between the camera's fighters: 320 + 10
    // = 330 is past 325, but 320 - 10 = 310 is not, even when that step leads away on the left.
    // Past the limit, a self-made step away goes back by half, one toward passes, and a push is
    // reversed.
    const Case cases[] = {
        {"walking into the right wall bounces back by half",
         false,
         {1920, 1080},
         0,
         0,
         nearRight,
         10,
         true,
         -5},
        {"knocked into the right wall stops at it", false, {1920, 1080}, 0, 0, nearRight, 10, false, 3},
        {"walking into the left wall bounces back by half",
         false,
         {1920, 1080},
         0,
         0,
         nearLeft,
         -10,
         true,
         5},
        {"knocked into the left wall stops at it", false, {1920, 1080}, 0, 0, nearLeft, -10, false, -3},
        {"a free step passes", false, {1920, 1080}, 0, 0, 0, 10, true, 10},
        // 16:9 gives a spread of 325.
        {"human 320 right of the enemy steps away", true, {1920, 1080}, 320, 0, 320, 10, true, -5},
        {"human 320 right steps back toward: within the spread",
         true,
         {1920, 1080},
         320,
         0,
         320,
         -10,
         true,
         -10},
        {"human 320 left steps away: 320 - 10 is within", true, {1920, 1080}, -320, 0, -320, -10, true, -10},
        {"human 340 left steps away past the spread", true, {1920, 1080}, -340, 0, -340, -10, true, 5},
        {"human 340 left steps toward past the spread", true, {1920, 1080}, -340, 0, -340, 10, true, 10},
        {"enemy 340 left of the human steps away", false, {1920, 1080}, 340, 0, 0, -10, true, 5},
        {"enemy 340 left of the human steps toward", false, {1920, 1080}, 340, 0, 0, 10, true, 10},
        {"enemy 340 right of the human steps away", false, {1920, 1080}, -340, 0, 0, 10, true, -5},
        {"a push past the spread is reversed", false, {1920, 1080}, 340, 0, 0, 10, false, -10},
        {"past the spread the walls are not tested", false, {1920, 1080}, 340, 0, nearRight, 10, true, 10},
        {"a reversed push still stops at the wall", false, {1920, 1080}, 340, 0, nearRight, -10, false, 3},
        // Other aspects: 4:3 gives 250, 2.1 gives 400, and 2.4 the middle 325 again.
        {"4:3 spread 250: a push to 255 is reversed", false, {1024, 768}, 245, 0, 0, 10, false, -10},
        {"16:9 spread 325: the same push passes", false, {1920, 1080}, 245, 0, 0, 10, false, 10},
        {"2.1 spread 400: a push to 335 passes", false, {2100, 1000}, 330, 0, 0, 5, false, 5},
        {"2.4 spread 325: the same push is reversed", false, {2400, 1000}, 330, 0, 0, 5, false, -5},
    };
    for (const Case& c : cases) {
        // The screen is set for every case because the aspect picks the limit, and the previous
        // case's screen would otherwise still count.
        SetAspect(c.screen.x, c.screen.y);
        // The distance comes from these two positions and not from the mover's x. That lets a case
        // put the mover at a wall while the camera's fighters are 340 apart. Equal heights keep
        // the vertical rules for distant fighters out of it.
        camera->p1 = {c.p1x, 100, 0};
        camera->p2 = {c.p2x, 100, 0};
        auto* m = Fighter({c.x, 100, 0}, c.human);
        // The step is applied inside the call and no frame is run, so the position shows this
        // single move and nothing else.
        m->move(Vec2(c.dx, 0), c.selfMade, false);
        EXPECT_FLOAT_EQ(m->transform()->position().x, c.x + c.expected) << c.what;
        EXPECT_FLOAT_EQ(m->transform()->position().y, 100) << c.what;
        // Each case removes its fighter at once, so bodies do not pile up at the same spot for the
        // cases that follow.
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// The vertical counterpart of the table above. The height between the camera's fighters decides
// first; only below 127.5 do the sky and ground limits apply.
TEST_F(MoverTest, VerticalRules) {
    struct Case {
        const char* what;
        bool human;
        float p1y, p2y;
        float y;
        float dy;
        bool selfMade, dead;
        float expected;
    };
    // These are 306 and 14, so a step of 10 would pass either limit by 7.
    const float nearSky = 320 - 11 - 3, nearGround = 11 + 3;  // 3 from the limit
    // At a limit, a self-made step is dropped entirely while a push uses up the 3 that are left.
    // With heights of 200 and 50 the gap is 150, so the far rules apply: a push is reversed, the
    // higher human rising 10 gets -5, and the lower enemy going down 10 gets 2.5. The lower human
    // going down and the higher enemy rising stay where they are. A step that closes the gap
    // passes, and a corpse is held by neither the ground nor the gap.
    const Case cases[] = {
        {"a self-made rise past the sky is cancelled", false, 0, 0, nearSky, 10, true, false, 0},
        {"a push past the sky stops at it", false, 0, 0, nearSky, 10, false, false, 3},
        {"a push below the ground rests on it", false, 0, 0, nearGround, -10, false, false, -3},
        {"a corpse falls through the ground check", false, 0, 0, nearGround, -10, false, true, -10},
        {"a self-made step down into the ground is cancelled", false, 0, 0, nearGround, -10, true, false, 0},
        {"a self-made rise from the ground passes", false, 0, 0, nearGround, 10, true, false, 10},
        // 127.5 and more apart in height
        {"a push far apart is reversed", false, 200, 50, 100, 10, false, false, -10},
        {"a corpse's fall far apart passes", false, 200, 50, 100, -10, false, true, -10},
        {"human higher rising further: back by half", true, 200, 50, 200, 10, true, false, -5},
        {"human higher going down passes", true, 200, 50, 200, -10, true, false, -10},
        {"human lower going down is cancelled", true, 50, 200, 50, -10, true, false, 0},
        {"human lower rising passes", true, 50, 200, 50, 10, true, false, 10},
        {"enemy below the human going down: back by a quarter", false, 200, 50, 50, -10, true, false, 2.5f},
        {"enemy below the human rising passes", false, 200, 50, 50, 10, true, false, 10},
        {"enemy above the human rising is cancelled", false, 50, 200, 200, 10, true, false, 0},
        {"enemy above the human going down passes", false, 50, 200, 200, -10, true, false, -10},
        {"just below 127.5 the stage rules apply", false, 127.4f, 0, 100, 10, false, false, 10},
    };
    for (const Case& c : cases) {
        // Both fighters share x 0, so the horizontal spread rule stays quiet and only the heights
        // differ.
        camera->p1 = {0, c.p1y, 0};
        camera->p2 = {0, c.p2y, 0};
        auto* m = Fighter({0, c.y, 0}, c.human);
        m->move(Vec2(0, c.dy), c.selfMade, c.dead);
        EXPECT_FLOAT_EQ(m->transform()->position().y, c.y + c.expected) << c.what;
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(MoverTest, PushedOverloadAndVelocity) {
    auto* m = Fighter({0, 100, 0});
    // The frame time is written directly because velocity is the step divided by it: (6, -4) over
    // 0.5 gives (12, -8).
    engine::Time::deltaTime = 0.5f;
    m->move(Vec2(6, -4));  // a push: move(step, false, false)
    EXPECT_EQ(m->transform()->position(), Vec3(6, 96, 0));
    EXPECT_EQ(m->velocity(), Vec2(12, -8));
    m->move(Vec2(0, 0), true, false);
    EXPECT_EQ(m->transform()->position(), Vec3(6, 96, 0));
    EXPECT_EQ(m->velocity(), Vec2(0, 0));  // a zero step: no motion, velocity zero
    m->move(Vec2(4, 0), true, false);
    // With no frame time the division has to be skipped. The position still goes from 10 to 14,
    // and the velocity keeps the 8 that the step before left, which was 4 over 0.5.
    engine::Time::deltaTime = 0;
    m->move(Vec2(4, 0), true, false);  // no frame time: the step applies, velocity stays
    EXPECT_EQ(m->transform()->position(), Vec3(14, 96, 0));
    EXPECT_EQ(m->velocity(), Vec2(8, 0));
}

TEST_F(MoverTest, WithoutABattleCameraOnlyTheStageLimitsAct) {
    // This undoes the registration made in SetUp. Without a camera there are no fighter distances,
    // so the spread and height rules drop out and the wall still cuts the push at 474.
    IBattleCamera::Register(nullptr);
    auto* m = Fighter({0, 100, 0});
    m->move(Vec2(-10, 0), false, false);
    EXPECT_FLOAT_EQ(m->transform()->position().x, -10);
    auto* atWall = Fighter({480 - 6 - 3, 100, 0});
    atWall->move(Vec2(10, 0), false, false);
    EXPECT_FLOAT_EQ(atWall->transform()->position().x, 480 - 6);
}

TEST_F(MoverTest, AttackStepStopsAtTheOpponentsBody) {
    // The expected value is the final x, which is also the distance moved, since our fighter
    // starts at 0.
    struct Case {
        const char* what;
        float opponentFront;  // x of the opponent body's near face
        float step;
        float expected;
    };
    // Our body is 30 wide: its front is 15 ahead of the root.
    const Case cases[] = {
        {"the body 20 away: the front stops at it", 20, 30, 5},
        {"the body 10 away: no step", 10, 30, 0},
        {"the body beyond the reach: the step passes", 60, 30, 30},
        {"starting inside the body: no step", -5, 30, 0},
        {"a step away from the body passes", 20, -30, -30},
    };
    for (const Case& c : cases) {
        // The opponent is 40 wide, so its root stands 20 behind the front named in the case.
        engine::GameObject* op = MakeFighterRoot({c.opponentFront + 20, 100, 0}, "PLAYER", {40, 40});
        auto* m = Fighter({0, 100, 0}, false, {30, 22});
        // The mask has to be set before the attack step, since it decides which bodies can stop
        // it.
        m->EnemyMask = engine::LayerMask::GetMask({"PLAYER"});
        m->moveATK(Vec2(c.step, 0));
        // A small tolerance is enough here, because the stopping point depends on where the two
        // collision shapes meet.
        EXPECT_NEAR(m->transform()->position().x, c.expected, 1e-3f) << c.what;
        engine::GameObject::DestroyImmediate(m->gameObject());
        engine::GameObject::DestroyImmediate(op);
    }
}

TEST_F(MoverTest, AttackStepIgnoresLayersOutsideTheEnemyMask) {
    // This body's front is at 35 - 20 = 15, right at our own front. If its layer counted, the step
    // would be cut to nothing instead of passing whole.
    engine::GameObject* friendBody = MakeFighterRoot({35, 100, 0}, "NPC", {40, 40});
    auto* m = Fighter({0, 100, 0}, false, {30, 22});
    m->EnemyMask = engine::LayerMask::GetMask({"PLAYER"});
    m->moveATK(Vec2(30, 0));  // its own body and a body of its own layer do not stop it
    EXPECT_FLOAT_EQ(m->transform()->position().x, 30);
    (void)friendBody;
}

TEST_F(MoverTest, AttackStepKeepsTheStageRules) {
    auto* m = Fighter({480 - 6 - 3, 100, 0});
    // With no opponent in the way, the attack step follows the same wall rule as a self-made move,
    // so 471 ends at 466.
    m->moveATK(Vec2(10, 0));  // self-made into the wall: bounced back by half
    EXPECT_FLOAT_EQ(m->transform()->position().x, 480 - 6 - 3 - 5);
}

TEST_F(MoverTest, MissingStageOrBodyIsLoggedAndNothingCrashes) {
    // The stage has to be gone before the mover is added, because the mover looks for it at that
    // moment and the log is checked before any frame runs.
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("MAP"));
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* m = bare->AddComponent<FighterMoveController2D>();
    EXPECT_TRUE(h.log().Contains("[FighterMoveController2D] no stage"));
    EXPECT_TRUE(h.log().Contains("has no 'BODY' child"));
    m->move(Vec2(5, 5), true, false);
    m->moveATK(Vec2(5, 0));
    h.Step();
    // The steps (5, 5) and (5, 0) add up unchanged: without a stage or body there is no limit to
    // apply, and the frame in between the calls and this check finds no contacts.
    EXPECT_EQ(bare->transform()->position(), Vec3(10, 5, 0));
    EXPECT_FALSE(m->collisionState().hasCollision());
}

}  // namespace
