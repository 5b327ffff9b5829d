// The blast's further modes: repeated hits in the box cast, the trigger-started hit sequence,
// the giant energy ball, and the start/second animation of a projectile's own skeleton.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/HomingMissileBlast.h"
#include "skills/OmbraSkill.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;

namespace {

class BlastModesTest : public ::testing::Test {
  protected:
    // The fatal check ends a test early when the battle cannot start, since every helper below
    // uses its fighters.
    void SetUp() override {
        ASSERT_TRUE(b.Start(fightertest::Levels({"kestrel_1"}), fightertest::Levels({"dax_1"})));
    }

    /// A blast of the player's fighter, configured before it wakes, armed, started and placed
    /// on the computer's body.
    HomingMissileBlast* Blast(const std::function<void(HomingMissileBlast&)>& configure, bool circle = false,
                              const char* layer = "SKILL") {
        engine::GameObject* go = engine::GameObject::Create("TestBlast");
        // The object stays inactive while components are added, because an active one would wake
        // the blast before configure has set its fields.
        go->SetActive(false);
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        go->transform()->SetPosition(Target());
        if (circle) {
            auto* c = go->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(8);
            c->SetTrigger(true);
        } else {
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->SetSize({8, 8});
            box->SetTrigger(true);
        }
        auto* blast = go->AddComponent<HomingMissileBlast>();
        // A still blast stays on the victim, so contact does not depend on flight. It is set
        // before configure, which may override it.
        blast->moveSpeed = 0;
        configure(*blast);
        go->SetActive(true);
        blast->initDone = true;
        blast->StartSkill(b.p1);
        // The blast points at the fixture's own hit, so a test changes the damage by editing hit,
        // as the dying-victim test does.
        blast->hitData = &hit;
        // Placed again after StartSkill, so the test begins on the target whatever the start did
        // to the position.
        go->transform()->SetPosition(Target());
        return blast;
    }
    /// A repeated-hit blast on a layer that makes no trigger contact with bodies ("UI"), so only
    /// its box cast (own layer + the opponent's) meets the victim.
    HomingMissileBlast* CastOnly(int hitTime) {
        return Blast(
            [hitTime](HomingMissileBlast& x) {
                x.homingType = homingMissleType::ombraFireBall;
                x.hitTime = hitTime;
            },
            false, "UI");
    }
    /// A giant ball that hits through its trigger, already full size and done waiting.
    HomingMissileBlast* Ball(const std::function<void(HomingMissileBlast&)>& configure) {
        HomingMissileBlast* ball = Blast(
            [&](HomingMissileBlast& x) {
                x.isNimbusBall = true;
                x.useCollider = true;
                configure(x);
            },
            true);
        ball->sphereColl->SetRadius(8);
        return ball;
    }
    // Worked out afresh on each call, so the result changes once the opponent moves.
    engine::Vec3 Target() const { return b.p2->bodyCollider->bounds().center; }
    // The strength tells the kinds of hit apart: 7.5 for a repeated hit, 3 for a plain hit of the
    // sequence and 4 for its final one. These values are exact in a float, so comparing with == is
    // sound.
    int Shakes(float strength) const {
        int n = 0;
        for (auto& s : b.camera->shakes) n += s.first == strength ? 1 : 0;
        return n;
    }

    fightertest::BattleFixture b;
    HitData hit{HitType::Normal, 10};
};

TEST_F(BlastModesTest, RepeatedHitsLandEveryTwentiethOfASecondOfOverlapUntilHitTimeIsSpent) {
    // The count stops at 1, not 0: 4 goes to 3, 2 and 1 with a hit each time, so a hitTime of n
    // gives n - 1 hits.
    HomingMissileBlast* blast = CastOnly(4);  // three hits, then it passes through
    // Switched on by hand so that the contact has something to clear.
    blast->homeAtTarget = true;
    b.h.Step();
    EXPECT_FALSE(blast->homeAtTarget) << "a repeated-hit contact stops steering for good";
    ASSERT_TRUE(b.h.StepUntil([&] { return blast->noLongerHasHit; }, 45));
    EXPECT_EQ(b.hitCounts.size(), 3u);
    EXPECT_EQ(blast->hitTime, 1);
    EXPECT_EQ(Shakes(7.5f), 3);
    EXPECT_TRUE(blast->gameObject()->activeSelf()) << "these hits never put the object away";
    EXPECT_FALSE(blast->hitSth);
    // The blast still lies over the victim, so ten more steps would show any hit made after the
    // count was spent.
    b.h.Step(10);
    EXPECT_EQ(b.hitCounts.size(), 3u);
}

TEST_F(BlastModesTest, RepeatedHitModeWithTheDefaultHitTimeNeverHits) {
    // By the same count a hitTime of 1 is already spent: the first contact ends the blast's
    // hitting and stops its steering, with n - 1 = 0 hits.
    HomingMissileBlast* blast = CastOnly(1);
    b.h.Step(3);
    EXPECT_TRUE(blast->noLongerHasHit);
    EXPECT_FALSE(blast->homeAtTarget);
    EXPECT_TRUE(b.hitCounts.empty());
}

TEST_F(BlastModesTest, TriggerStartedSequenceDealsFourHitsAndABreakingOneOnce) {
    HomingMissileBlast* blast = Ball([](HomingMissileBlast& x) { x.dieWhenOutOfHit = true; });
    ASSERT_TRUE(b.h.StepUntil([&] { return blast->hitSth; }, 5));
    EXPECT_FALSE(blast->homeAtTarget);
    EXPECT_FLOAT_EQ(blast->moveSpeed, blast->oneTenthMoveSpeed);
    ASSERT_TRUE(b.h.StepUntil([&] { return blast->noLongerHasHit; }, 60));
    // Five hits are four plain ones and the final breaking one, which the two shake counts below
    // tell apart.
    EXPECT_EQ(b.hitCounts.size(), 5u);
    EXPECT_EQ(Shakes(3.0f), 4);
    EXPECT_EQ(Shakes(4.0f), 1);
    EXPECT_FALSE(blast->gameObject()->activeSelf()) << "dieWhenOutOfHit";
    // The last blow breaks the guard: the victim reels in its hard-hit state.
    EXPECT_EQ(b.p2->stateID(), StateID::HitHardStateID);

    // hitSth stays set: staying in contact starts nothing more.
    blast->gameObject()->SetActive(true);
    // The object is switched back on and this flag cleared, so hitSth is the one left to hold back
    // a second sequence.
    blast->noLongerHasHit = false;
    b.h.Step(20);
    EXPECT_EQ(b.hitCounts.size(), 5u);
}

TEST_F(BlastModesTest, SequenceOnADyingVictimSkipsTheRestAndStillDealsTheFinalHit) {
    // Damage of 100 more than the victim's health makes the first plain hit fatal. The other three
    // are then skipped, but the final hit still comes, giving one shake of each strength.
    hit.dame = b.p2->HP() + 100;
    HomingMissileBlast* blast = Ball([](HomingMissileBlast&) {});
    ASSERT_TRUE(b.h.StepUntil([&] { return blast->noLongerHasHit; }, 60));
    EXPECT_EQ(Shakes(3.0f), 1) << "one plain hit, then the victim is dead";
    EXPECT_EQ(Shakes(4.0f), 1);
}

TEST_F(BlastModesTest, GiantBallWaitsGrowingThenFliesToWhereTheOpponentWas) {
    HomingMissileBlast* ball = Blast(
        [](HomingMissileBlast& x) {
            x.isNimbusBall = true;
            x.offHomingTimer = 0.3f;
        },
        true);
    ASSERT_NE(ball->sphereColl.get(), nullptr);
    // The collider's own radius of 8 is remembered as the full size. ReloadNimbus then sets the
    // live radius to 0, and the wait grows it back without passing 8.
    EXPECT_FLOAT_EQ(ball->originalColliderSize, 8);
    ball->ReloadNimbus();
    EXPECT_FLOAT_EQ(ball->sphereColl->radius(), 0);
    EXPECT_TRUE(ball->immobile && ball->homeAtTarget);
    ball->immobileTimer = 0.2f;
    ball->curMoveSpeed = 200;
    // Moved off the opponent so that the ball has a distance to fly and a change of position can
    // be seen.
    ball->transform()->SetPosition({0, 60, 0});
    b.h.Step(3);
    EXPECT_GT(ball->sphereColl->radius(), 0);
    EXPECT_LE(ball->sphereColl->radius(), 8);
    EXPECT_FALSE(b.p1->bodyCollider->enabled()) << "the owner is untouchable while its ball waits";
    engine::Vec3 start = ball->transform()->position();
    EXPECT_EQ(start, engine::Vec3(0, 60, 0));
    ASSERT_TRUE(b.h.StepUntil([&] { return !ball->immobile; }, 20));
    EXPECT_TRUE(b.p1->bodyCollider->enabled());
    // A copy of the point taken when the wait ended, needed because the opponent is moved next and
    // Target() would then give another place.
    engine::Vec2 fixed = ball->enemyLastKnownLocation;
    EXPECT_EQ(fixed, engine::Vec2(Target()));
    b.p2->transform()->SetPosition({300, 11, 0});  // it moves away: the ball keeps its point
    b.h.Step(5);
    EXPECT_EQ(ball->enemyLastKnownLocation, fixed);
    EXPECT_NE(ball->transform()->position(), start);
}

TEST_F(BlastModesTest, GiantBallClearsOpposingSkillsButNotItsOwnOrIndestructibleOnes) {
    HomingMissileBlast* ball = Blast([](HomingMissileBlast& x) { x.isNimbusBall = true; }, true);
    ball->ReloadNimbus();
    ball->immobileTimer = 5;  // waits in place, still clearing
    // ReloadNimbus has set the radius to 0, so full size is set by hand and the overlap does not
    // wait for growth.
    ball->sphereColl->SetRadius(8);
    ball->originalColliderSize = 8;
    ball->transform()->SetPosition({0, 80, 0});
    // The three objects share layer, size and place and differ only in owner and the
    // indestructible flag, so only those can decide which one is cleared. The owner is set
    // directly, without starting the skill.
    auto other = [&](BaseCharacter* owner, bool indestructible) {
        engine::GameObject* go = engine::GameObject::Create("Other");
        go->SetLayer(engine::LayerMask::NameToLayer("SKILL"));
        go->transform()->SetPosition({0, 80, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
        auto* s = go->AddComponent<HomingMissileBlast>();
        s->owner = owner;
        s->indestructible = indestructible;
        return go;
    };
    engine::GameObject* mine = other(b.p1, false);
    engine::GameObject* hard = other(b.p2, true);
    engine::GameObject* theirs = other(b.p2, false);
    b.h.Step(3);
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_TRUE(hard->activeSelf());
    EXPECT_FALSE(theirs->activeSelf());
    EXPECT_TRUE(ball->gameObject()->activeSelf());
}

TEST_F(BlastModesTest, ProjectileSkeletonSwitchesToItsSecondAnimationWhenItsTimerRunsOut) {
    engine::GameObject* go = engine::GameObject::Create("Orb");
    // Inactive until the fields are set, because activation itself shows the start animation.
    go->SetActive(false);
    auto* skel = go->AddComponent<engine::SkeletonAnimation>();
    skel->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>("Skeletons/Data/kestrel_1"));
    auto* ombra = go->AddComponent<OmbraSkill>();
    ombra->animator = skel;
    ombra->startAnimName = "idle_fly";
    ombra->animName = "stun";
    ombra->timer = 0.1f;
    go->SetActive(true);
    // An empty track has no current entry, so it reads as an empty name instead of following a
    // null pointer.
    auto playing = [&] { return skel->state()->GetCurrent(0) ? skel->state()->GetCurrent(0)->name() : ""; };
    b.h.Step();
    EXPECT_EQ(playing(), "idle_fly");
    b.h.Step(5);
    EXPECT_EQ(playing(), "stun");
    // Switching off and on restarts the animation at once, before any step, but does not refill
    // the timer, so the next step goes straight to the second one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(playing(), "idle_fly") << "every activation shows the start animation again";
    b.h.Step();
    EXPECT_EQ(playing(), "stun") << "a spent timer switches at once";
}

}  // namespace
