// Skill base, skill pool and the KI blast, on fighters built from the real shells and data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "engine/resources/Resources.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "tests/fighters/battle_fixture.h"
#include "skills/BaseSkill.h"
#include "skills/HomingMissileBlast.h"
#include "skills/PellumShot.h"
#include "skills/PoolingList.h"
#include "skills/SkillHitEffect.h"
#include "tests/fighters/fighter_fixture.h"

using namespace obol;
namespace fs = std::filesystem;

namespace {

// Adds nothing to BaseSkill, so the test that uses it sees the base's own owner, mask and start
// handling, with no flight or hit logic mixed in.
class ProbeSkill : public BaseSkill {};

// Shares one pair of opposing fighters and their pools between the helpers. p1 and p2 stay null
// until Build runs, so a test calls Build before Fire, Pool or ActiveBlasts.
class SkillsTest : public ::testing::Test {
  protected:
    // Puts the two fighters on opposite sides, each built with the other's side as its enemy, and
    // starts both before one settling step. It returns void because gtest's fatal assertions can
    // only be used in functions that do.
    void Build(const std::string& p1Level = "ember_1", const std::string& p2Level = "kestrel_1") {
        p1 = fx.Build<PlayerControl>("Characters/PLAYER", fx.player, fx.enemy, fightertest::Levels({p1Level}),
                                     0);
        p2 = fx.Build<NpcControl>("Characters/NPC", fx.enemy, fx.player, fightertest::Levels({p2Level}), 1);
        ASSERT_TRUE(p1 && p2);
        p1->transform()->SetPosition({-60, 0, 0});
        p2->transform()->SetPosition({60, 0, 0});
        p1->StartFight();
        p2->StartFight();
        fx.h.Step();
    }
    // The cast gives null when the fighter's pool is of another class; Fire and ActiveBlasts use
    // the result without asking.
    PoolingList* Pool(BaseCharacter* f) { return dynamic_cast<PoolingList*>(f->pool.get()); }

    /// Fires f's first free blast as the normal-skill state does, from pos along dir.
    HomingMissileBlast* Fire(BaseCharacter* f, engine::Vec3 pos, engine::Vec2 dir) {
        // Despite its name the search works on any pooled list, here the projectiles. It gives
        // null when every entry is in use, and Fire passes that on to the test.
        engine::GameObject* go = PoolingList::availableHitEffect(Pool(f)->normalSKLProjectiles);
        if (!go) return nullptr;
        go->SetActive(true);
        auto* b = go->GetComponent<HomingMissileBlast>();
        b->initDone = true;
        // Has to come after SetActive(true): switching an object off and on clears its started
        // flag, so a start made before it would be lost.
        b->StartSkill(f);
        go->transform()->SetPosition(pos);
        // The angle is in degrees and depends only on dir's direction, not its length: {1, 0}
        // gives 0, {0, 1} gives 90 and {-1, 0} gives 180.
        go->transform()->SetRotation(std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg);
        return b;
    }
    int ActiveBlasts(BaseCharacter* f) {
        int n = 0;
        for (auto& r : Pool(f)->normalSKLProjectiles) n += r->activeSelf() ? 1 : 0;
        return n;
    }

    fightertest::FighterFixture fx;
    PlayerControl* p1 = nullptr;
    NpcControl* p2 = nullptr;
};

TEST_F(SkillsTest, StartSetsOwnerTargetMaskAndStartedFlagWhichActivationClears) {
    Build();
    engine::GameObject* go = engine::GameObject::Create("Probe");
    go->SetLayer(9);
    auto* skill = go->AddComponent<ProbeSkill>();
    p1->opMask = 1u << 8;
    EXPECT_FALSE(skill->IsStarted());
    skill->StartSkill(p1);
    // The mask joins the skill's own layer with the owner's opponents: layer 9 is 0x200 and
    // opMask's bit 8 is 0x100, together 0x300.
    EXPECT_EQ(skill->targetMask, 0x300u);
    EXPECT_EQ(skill->Owner(), p1);
    EXPECT_TRUE(skill->IsStarted());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(skill->IsStarted());
    // Changes the owner without counting as a start, so the flag cleared by the reactivation stays
    // clear.
    skill->ForceOwner(p2);
    EXPECT_EQ(skill->Owner(), p2);
    EXPECT_FALSE(skill->IsStarted());
    skill->GetDestroy();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SkillsTest, PoolParksFiveUnarmedBlastsAndFiveBusyHitEffectsOnTheSkillLayer) {
    Build();
    PoolingList* pool = Pool(p1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->owner.get(), p1);
    ASSERT_EQ(pool->normalSKLProjectiles.size(), 5u);
    int skillLayer = engine::LayerMask::NameToLayer("SKILL");
    for (auto& r : pool->normalSKLProjectiles) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->transform()->position(), engine::Vec3(9999, 9999, 0));
        EXPECT_EQ(r->layer(), skillLayer);
        EXPECT_EQ(r->tag(), "KI_BLAST");
        // the spawner's 20 times the template's own scale (blasts are drawn 1.6 times up)
        EXPECT_NEAR(r->transform()->localScale().x, 20.0f * 1.6f, 1e-4f);
    }
    // The hit effects start busy and come free when they switch themselves off.
    ASSERT_EQ(pool->normalSKLHitEffects.size(), 5u);
    EXPECT_EQ(PoolingList::availableHitEffect(pool->normalSKLHitEffects), nullptr);
    // Steps are counted at 45 to the second throughout these tests, so this waits one second.
    fx.h.Step(45);
    EXPECT_EQ(PoolingList::availableHitEffect(pool->normalSKLHitEffects), pool->normalSKLHitEffects[0].get());
    for (auto& r : pool->normalSKLHitEffects) EXPECT_NE(r->layer(), engine::LayerMask::NameToLayer("PLAYER"));
    // A giant ball (the ultimate's own object, no controller) pools no damage object, and its
    // four plain and one breaking hit effects, parked free.
    EXPECT_TRUE(pool->ultimateDmgObjects.empty());
    ASSERT_EQ(pool->ultimateHitEffects.size(), 5u);
    // Unlike the normal skill's effects, these are free without having played once first.
    EXPECT_EQ(PoolingList::availableHitEffect(pool->ultimateHitEffects), pool->ultimateHitEffects[0].get());
    EXPECT_EQ(pool->UltimateDmgObject(0), nullptr);
}

TEST_F(SkillsTest, KiBlastFiredByTheNormalSkillHitsTheOpponentOnceAndGoesBackToThePool) {
    Build();
    const HitData* hit = p1->GetHitData(HitDataIndexName::NORMAL_MOVE);
    ASSERT_NE(hit, nullptr);
    ASSERT_GT(hit->dame, 0);
    int hp = p2->HP();
    p1->SetKI(p1->maxKI());
    p1->ChangeState(p1->normalSkillState);
    ASSERT_EQ(p1->stateID(), StateID::NormalSkillStateID);
    ASSERT_TRUE(fx.h.StepUntil([&] { return ActiveBlasts(p1) == 1; }, 30));
    ASSERT_TRUE(fx.h.StepUntil([&] { return p2->HP() != hp; }, 90));
    EXPECT_EQ(hp - p2->HP(), hit->dame);
    // Checked on the very step the HP changes: the blast is already back in the pool, with no
    // delay after its hit.
    EXPECT_EQ(ActiveBlasts(p1), 0);
    // Two more seconds would reveal a second hit by the same blast, or a second blast from the
    // same use of the skill.
    fx.h.Step(90);
    EXPECT_EQ(hp - p2->HP(), hit->dame);
    EXPECT_EQ(ActiveBlasts(p1), 0);
}

TEST_F(SkillsTest, SixthBlastFindsNoFreeEntry) {
    Build();
    // No step runs between the shots, so none of the five can finish and free its entry before the
    // sixth is asked for. They start at heights 200 to 320.
    for (int i = 0; i < 5; ++i) EXPECT_NE(Fire(p1, {-60, 200 + 30.0f * i, 0}, {0, 1}), nullptr);
    EXPECT_EQ(Fire(p1, {-60, 400, 0}, {0, 1}), nullptr);
}

TEST_F(SkillsTest, BlastCruisesStraightWithoutTimersAndStandsStillWhileItsOwnerIsFrozen) {
    Build();
    HomingMissileBlast* b = Fire(p1, {-60, 200, 0}, {1, 0});
    ASSERT_NE(b, nullptr);
    b->homeAtTarget = false;
    b->homingTimer = 0;  // exactly 0: never runs out
    fx.h.Step(10);
    EXPECT_FALSE(b->homeAtTarget);
    // curMoveSpeed is the cruising speed and moveSpeed the one in force; they agree while the
    // owner is free to act, and only moveSpeed drops to 0 while it is frozen.
    EXPECT_FLOAT_EQ(b->moveSpeed, b->curMoveSpeed);
    EXPECT_NEAR(b->transform()->position().y, 200, 1e-3f);
    float x = b->transform()->position().x;
    // Ten steps have run but only nine steps' travel is demanded, which leaves one step's slack.
    // At a speed of 90, nine steps make 18 units, so x would have to pass -42.
    EXPECT_GT(x, -60 + b->curMoveSpeed * 9 / 45.0f);
    p1->ChangeState(p1->nullState);
    fx.h.Step(5);
    EXPECT_FLOAT_EQ(b->moveSpeed, 0);
    // x was read before the owner froze, so not even the first frozen step may move the blast.
    EXPECT_FLOAT_EQ(b->transform()->position().x, x);
}

TEST_F(SkillsTest, SteeringTimersCountOnlyWhilePositive) {
    Build();
    HomingMissileBlast* b = Fire(p1, {-60, 200, 0}, {0, 1});
    ASSERT_NE(b, nullptr);
    b->homeAtTarget = true;
    b->offHomingTimer = 0;  // steers for the whole flight
    fx.h.Step(20);
    EXPECT_TRUE(b->homeAtTarget);
    // It started pointing straight up, where y equals the vector's length. Falling below 0.99 of
    // that means a turn of more than about 8 degrees, and dividing out the length keeps scale from
    // mattering.
    EXPECT_LT(b->transform()->right().y, 0.99f * glm::length(b->transform()->right()));  // it turned
    // 0.1 s is 4.5 steps, so the timer runs out on the fifth and the six steps below leave one to
    // spare.
    b->offHomingTimer = 0.1f;
    fx.h.Step(6);
    EXPECT_FALSE(b->homeAtTarget);
    // The timer ends below zero, not at it, and a timer that isn't positive no longer counts.
    EXPECT_LT(b->offHomingTimer, 0);
    b->homingTimer = 0.1f;
    // Two steps are about 0.04 s, still inside the 0.1 s straight phase; the four after them bring
    // it to about 0.13 s, past its end.
    fx.h.Step(2);
    EXPECT_FALSE(b->homeAtTarget);
    fx.h.Step(4);
    EXPECT_TRUE(b->homeAtTarget) << "the straight phase hands back to steering once homingTimer runs out";
}

TEST_F(SkillsTest, BlastPutsItselfAwayFourSecondsAfterItsLatestStart) {
    Build();
    HomingMissileBlast* b = Fire(p1, {-60, 200, 0}, {0, 1});
    ASSERT_NE(b, nullptr);
    // Without speed the blast can neither reach the opponent nor fly off, so only its lifetime can
    // put it away.
    b->curMoveSpeed = 0;
    fx.h.Step(3 * 45);
    b->StartSkill(p1);  // restart in flight: the earlier 4 s stop
    // 67 steps after the restart is about 4.5 s after the first start, so a timer left over from
    // that start would have fired by now.
    fx.h.Step(int(1.5f * 45));
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // Brings the time since the restart to just over 4 s.
    fx.h.Step(int(2.6f * 45));
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(SkillsTest, OwnBlastsPassOpposingOnesClearIndestructibleOnesStay) {
    Build();
    HomingMissileBlast* a = Fire(p1, {0, 200, 0}, {1, 0});
    HomingMissileBlast* a2 = Fire(p1, {0, 200, 0}, {1, 0});
    ASSERT_TRUE(a && a2);
    // Standing still keeps the blasts overlapped for every check below. The whole test takes 52
    // steps, about 1.2 s, so the four-second lifetime cannot be what removes them.
    a->curMoveSpeed = a2->curMoveSpeed = 0;
    fx.h.Step(3);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a2->gameObject()->activeSelf());

    // Two indestructible blasts of both sides overlap: neither test clears the other.
    a2->gameObject()->SetActive(false);
    HomingMissileBlast* e = Fire(p2, {0, 200, 0}, {-1, 0});
    ASSERT_NE(e, nullptr);
    e->curMoveSpeed = 0;
    e->indestructible = a->indestructible = true;
    fx.h.Step(3);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());

    // An opposing blast that may be cleared: both go back to their pools, with one hit effect.
    fx.h.Step(45);  // the pool's hit effects have come free
    e->indestructible = a->indestructible = false;
    fx.h.Step(1);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    int shown = 0;
    // The casts give the list one element type. Both pools are searched because the test doesn't
    // fix which side supplies the effect.
    for (auto* f : {static_cast<BaseCharacter*>(p1), static_cast<BaseCharacter*>(p2)})
        for (auto& r : Pool(f)->normalSKLHitEffects) shown += r->activeSelf() ? 1 : 0;
    EXPECT_GE(shown, 1);
}

TEST_F(SkillsTest, BlastThatLeavesEveryViewGoesHomeAndFliesStraightNextTime) {
    Build();
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 150;
    HomingMissileBlast* b = Fire(p1, {0, 100, 0}, {0, 1});
    ASSERT_NE(b, nullptr);
    b->offHomingTimer = 0;
    b->homeAtTarget = false;
    b->homingTimer = 0;
    fx.h.Step();
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // Sixty steps are well under the four-second lifetime, so a blast gone by then left because of
    // the view and not its age.
    ASSERT_TRUE(fx.h.StepUntil([&] { return !b->gameObject()->activeSelf(); }, 60));
    EXPECT_GT(b->transform()->position().y, 150);
    EXPECT_FALSE(b->homeAtTarget);
}

/// What the animator of f plays on track 0.
std::string Playing(BaseCharacter* f) {
    // A missing animator or an empty track gives an empty string, so a comparison with "stun"
    // simply fails to match.
    auto* a = f->animator.get();
    auto* entry = a ? a->SkeletionAni()->state()->GetCurrent(0) : nullptr;
    return entry ? entry->name() : std::string();
}

TEST_F(SkillsTest, AStunningBlastStunsOnlyAnOpponentItLeavesStandingAboveItsDamage) {
    Build();
    const HitData* hit = p1->GetHitData(HitDataIndexName::NORMAL_MOVE);
    ASSERT_NE(hit, nullptr);
    int dealt = 0;
    // Sets the opponent's HP, puts a motionless blast inside its body so that the next step hits,
    // and returns the animation that follows. The damage really done goes into dealt, which the
    // second case needs.
    auto hitWithHpLeft = [&](int hp) {
        p2->SetHP(hp);
        HomingMissileBlast* b = Fire(p1, p2->bodyCollider->bounds().center, {1, 0});
        if (!b) return std::string("(no blast)");
        b->canStun = true;
        b->hitFx = TemplateRef("Skills/Hits/kestrel_ultimate0");
        b->curMoveSpeed = 0;
        fx.h.Step();
        EXPECT_FALSE(b->gameObject()->activeSelf());
        dealt = hp - p2->HP();
        return Playing(p2);
    };
    // The test follows the hit: the HP it leaves must stay above the hit's damage.
    EXPECT_EQ(hitWithHpLeft(10 * hit->dame), "stun");
    ASSERT_GT(dealt, 0);
    // Ends the first stun; otherwise its animation could be taken for the second hit's result.
    p2->ChangeState(p2->idleState);
    fx.h.Step();
    ASSERT_NE(Playing(p2), "stun");
    // Starting from dame + dealt leaves exactly dame, the boundary case. With dame 30 and dealt 24
    // the opponent starts at 54 and keeps 30, which is not above 30.
    EXPECT_NE(hitWithHpLeft(hit->dame + dealt), "stun") << "damage equal to the HP left: no stun";
    EXPECT_EQ(p2->HP(), hit->dame);
}

TEST_F(SkillsTest, ABlastWithoutHitDataIsLoggedOnceAndHitsForNothing) {
    Build();
    int hp = p2->HP();
    HomingMissileBlast* b = Fire(p1, p2->bodyCollider->bounds().center, {1, 0});
    ASSERT_NE(b, nullptr);
    b->hitData = nullptr;  // as for a level without the NORMAL_MOVE hit
    b->curMoveSpeed = 0;
    // Cleared after the set-up, so the count below covers only the step in which the blast hits.
    fx.h.log().Clear();
    fx.h.Step();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(fx.h.log().Count("[HomingMissileBlast]"), 1);
}

}  // namespace

namespace {

TEST_F(SkillsTest, PooledHitEffectBurstsAgainOnEveryActivationAndSwitchesItselfOff) {
    Build();
    engine::GameObject* fxGo = Pool(p1)->normalSKLHitEffects[0].get();
    // The effect starts out active, and it must be off before the loop so that SetActive(true) is
    // a real activation.
    ASSERT_TRUE(fx.h.StepUntil([&] { return !fxGo->activeSelf(); }, 45));
    auto burning = [&] {
        int n = 0;
        for (auto* ps : fxGo->GetComponentsInChildren<engine::ParticleSystem>(true)) n += ps->particleCount();
        return n;
    };
    // The second round is the one that matters: it shows that the particles start afresh on an
    // object that has already burnt out once.
    for (int use = 0; use < 2; ++use) {
        fxGo->SetActive(true);
        fx.h.Step();
        EXPECT_GT(burning(), 0) << "use " << use;
        ASSERT_TRUE(fx.h.StepUntil([&] { return !fxGo->activeSelf(); }, 45));
    }
}

}  // namespace

namespace {

TEST(UltimateContract, ATrapIsMadeBesideTheOpponentAtItsOwnHeightOnTheStatesSecondFrame) {
    fightertest::BattleFixture b;
    auto lv = fightertest::BattleFixture::Level("ember_1");
    ASSERT_TRUE(lv);
    // The level is changed before Start, so the fighter is built with the trap as its ultimate.
    lv->ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::Trap;
    lv->ultimateMoveData.endTime = 3;
    Projectile trap;
    trap.template_ = TemplateRef("Skills/KiBlast/kestrel");  // any skill object
    trap.timeCreate = 0;
    trap.offset = {10, 40, 0};
    trap.isAutoDestroy = false;
    lv->ultimateMoveData.projectiles = {trap};
    // The owner stands right of its opponent: its attack direction's x is -1.
    ASSERT_TRUE(b.Start({lv}, fightertest::Levels({"dax_1"}), {80, 11, 0}, {-20, 11, 0}));
    b.h.Step();
    auto made = [] { return engine::GameObject::FindObjectsOfType<HomingMissileBlast>(true).size(); };
    // The search includes inactive objects, so blasts parked in the pools are counted too. Only
    // the growth over this number shows that the trap was made.
    size_t before = made();
    b.p1->SetKI(b.p1->maxKI());
    b.p1->ChangeState(b.p1->ultimateSkillState);
    b.h.Step();
    EXPECT_EQ(made(), before) << "not on the state's first frame";
    b.h.Step();
    ASSERT_EQ(made(), before + 1);
    auto* ult = dynamic_cast<CharacterUltimateSkillState*>(b.p1->ultimateSkillState);
    ASSERT_TRUE(ult && ult->superSkill);
    engine::Vec3 at = ult->superSkill->transform()->position();
    // The offset's x is turned by the attack direction: -1 times 10 puts the trap 10 left of the
    // opponent, at -30 if it still stands at -20.
    EXPECT_FLOAT_EQ(at.x, b.p2->transform()->position().x - 10);
    // Both fighters are placed at height 11, so an offset added to either would give 51 instead of
    // 40.
    EXPECT_FLOAT_EQ(at.y, 40) << "the height is the offset's own, not either fighter's";
}

}  // namespace
