// The fighter body: HP and KI rules, level loading and power-ups, revive, facing, the animation
// fan-out and the lifecycle calls, on fighters built from the real shells and data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/move/FighterMoveController2D.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "tests/fighters/fighter_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

/// Level data copied from a real fighter with the hit points and KI the case needs.
std::shared_ptr<const CharacterInfo> Level(const std::string& name, int maxHP, float maxKI = 100) {
    auto src = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + name);
    if (!src) return nullptr;
    auto copy = std::make_shared<CharacterInfo>(*src);
    copy->maxHP = maxHP;
    copy->maxKI = maxKI;
    return copy;
}

class BodyTest : public ::testing::Test, public fightertest::FighterFixture {
  protected:
    void SetUp() override {
        p1 = Build<PlayerControl>("Characters/PLAYER", player, enemy,
                                  {Level("kestrel_1", 1000), Level("kestrel_2", 1400)});
        p2 = Build<NpcControl>("Characters/NPC", enemy, player, Levels({"nyx_1"}), 1);
        ASSERT_TRUE(p1 && p2);
        player->hp.clear();
        player->ki.clear();
    }
    /// World direction of the body's own +x axis (its facing, after mirroring and lean).
    engine::Vec3 BodyFacing() const { return p1->bodyTrans->TransformDirection({1, 0, 0}); }

    PlayerControl* p1 = nullptr;
    NpcControl* p2 = nullptr;
};

}  // namespace

TEST_F(BodyTest, LevelLoadSetsHitPointsAndTheSidesKiPool) {
    EXPECT_EQ(p1->maxHP, 1000);
    EXPECT_EQ(p1->HP(), 1000);
    EXPECT_EQ(p1->def, p1->currentPowerData().def);
    EXPECT_EQ(p1->currentPowerLevel, 0);
    EXPECT_FALSE(p1->isMaxPowerLevel());
    EXPECT_FLOAT_EQ(p1->maxKI(), 100);
    EXPECT_FLOAT_EQ(p1->KI(), 50);  // half of the maximum
    EXPECT_EQ(p1->currentState, p1->nullState);
    EXPECT_EQ(p1->colorOfCharge, p1->levelPowerInfo[0]->colorOfCharge);
    EXPECT_EQ(p1->opMask, 1u << engine::LayerMask::NameToLayer("NPC"));
    EXPECT_EQ(p2->opMask, 1u << engine::LayerMask::NameToLayer("PLAYER"));
    EXPECT_EQ(p1->child.get(), p1->bodyTrans.get());
    EXPECT_TRUE(p1->atkCollider);
    EXPECT_TRUE(p1->bodyCollider);
    EXPECT_TRUE(p1->audioHandle);
}

TEST_F(BodyTest, HpRuleStoresUnclampedAndReportsTheClampedFraction) {
    struct Case {
        GameMode mode;
        int write;
        int hp;
        float hud;
        bool dead;
    };
    const Case cases[] = {
        {GameMode::VERSUS, 500, 500, 0.5f, false},
        {GameMode::VERSUS, 1250, 1250, 1.0f, false},   // above maxHP is kept
        {GameMode::TRAINING, -30, 1000, 1.0f, false},  // training refills, nobody dies
        {GameMode::TRAINING, 0, 1000, 1.0f, false},
        {GameMode::VERSUS, -30, -30, 0.0f, true},  // outside training: the knock-out
    };
    for (const Case& c : cases) {
        GameData::I().SetCurrentGameMode(c.mode);
        player->hp.clear();
        p1->SetHP(c.write);
        EXPECT_EQ(p1->HP(), c.hp) << c.write;
        ASSERT_EQ(player->hp.size(), 1u) << c.write;
        EXPECT_FLOAT_EQ(player->hp[0], c.hud) << c.write;
        EXPECT_EQ(p1->isDead(), c.dead) << c.write;
    }
    EXPECT_FALSE(p1->bodyCollider->enabled());

    // An assist fighter's writes change its values but reach no HUD.
    player->CurrentCharacterIndex = 1;
    EXPECT_TRUE(p1->IsAssist());
    player->hp.clear();
    p1->SetHP(400);
    EXPECT_EQ(p1->HP(), 400);
    EXPECT_TRUE(player->hp.empty());
}

TEST_F(BodyTest, KiRuleClampsAtTheTopOnlyAndNeverDropsInATutorial) {
    player->TotalMaxKi = 150;
    p1->SetKI(500);
    EXPECT_FLOAT_EQ(player->TotalKI, 150);
    EXPECT_TRUE(p1->IsMaxKi());
    p1->SetKI(-10);
    EXPECT_FLOAT_EQ(p1->KI(), -10);
    EXPECT_FALSE(p1->IsMaxKi());
    EXPECT_EQ(player->ki, (std::vector<float>{150, -10}));

    BaseCharacter::TutorialRunning = [] { return true; };
    p1->SetKI(80);
    player->ki.clear();
    p1->SetKI(40);
    EXPECT_FLOAT_EQ(p1->KI(), 80);
    EXPECT_TRUE(player->ki.empty());
    p1->SetKI(90);
    EXPECT_FLOAT_EQ(p1->KI(), 90);
    p1->RecoveryKI();
    EXPECT_FLOAT_EQ(p1->KI(), 95);
    EXPECT_EQ(player->ki, (std::vector<float>{90, 95}));
    BaseCharacter::TutorialRunning = nullptr;

    player->CurrentCharacterIndex = 1;  // an assist: the pool changes, the HUD hears nothing
    player->ki.clear();
    p1->SetKI(20);
    EXPECT_FLOAT_EQ(p1->KI(), 20);
    EXPECT_TRUE(player->ki.empty());
}

TEST_F(BodyTest, PowerUpCarriesTheDamageAndStopsAtTheLastLevel) {
    p1->SetHP(700);
    player->TotalKI = 10;
    auto* oldAnimator = p1->animator.get();
    ASSERT_TRUE(p1->PowerUpLevel());
    EXPECT_EQ(p1->currentPowerLevel, 1);
    EXPECT_TRUE(p1->isMaxPowerLevel());
    EXPECT_EQ(p1->maxHP, 1400);
    EXPECT_EQ(p1->HP(), 1100);
    EXPECT_FLOAT_EQ(p1->KI(), 10);               // a power-up does not refill the pool
    EXPECT_NE(p1->animator.get(), oldAnimator);  // the second level has its own skeleton
    EXPECT_EQ(p1->previousPowerData().maxHP, 1000);

    EXPECT_FALSE(p1->PowerUpLevel());
    EXPECT_EQ(p1->currentPowerLevel, 1);
    EXPECT_EQ(p1->HP(), 1100);
    EXPECT_FALSE(p2->PowerUpLevel());  // one level only
    EXPECT_EQ(p2->currentPowerLevel, 0);
}

TEST_F(BodyTest, RebornRoundsHalfToEvenAndStandsTheFighterUpAgain) {
    p1->maxHP = 1001;
    p1->transform()->SetPosition({30, 4, 0});
    p1->SetHP(0);
    ASSERT_TRUE(p1->isDead());
    p1->child->SetParent(nullptr);  // as the dead state leaves the body behind
    p1->Reborn(0.5f);
    EXPECT_EQ(p1->HP(), 500);  // 500.5 goes to the even neighbour
    EXPECT_FALSE(p1->isDead());
    EXPECT_TRUE(p1->bodyCollider->enabled());
    EXPECT_EQ(p1->child->parent(), p1->transform());
    EXPECT_EQ(p1->child->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(p1->transform()->position(), engine::Vec3(30, 20.5f, 0));
    p1->maxHP = 1003;
    p1->Reborn(0.5f);
    EXPECT_EQ(p1->HP(), 502);  // 501.5 -> 502
}

TEST_F(BodyTest, FacingMirrorsTheBodyTowardTheOpponent) {
    p1->transform()->SetPosition({0, 0, 0});
    p2->transform()->SetPosition({50, 0, 0});
    p1->UpdateFacingEnemy();
    EXPECT_TRUE(p1->isFacingRight);
    EXPECT_EQ(p1->bodyTrans->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_NEAR(BodyFacing().x, 1, 1e-5);

    p2->transform()->SetPosition({-50, 0, 0});
    p1->UpdateFacingEnemy();
    EXPECT_FALSE(p1->isFacingRight);
    EXPECT_EQ(p1->bodyTrans->localScale(), engine::Vec3(-1, 1, 1));
    EXPECT_NEAR(BodyFacing().x, -1, 1e-5);
    EXPECT_NEAR(p1->GetAtkDirection().x, -1, 1e-5);
    // An offset in the body's frame follows the mirroring.
    EXPECT_NEAR(p1->CalculatorSpawnPosition({10, 3, 0}).x, -10, 1e-4);
    EXPECT_NEAR(p1->CalculatorSpawnPosition({10, 3, 0}).y, 3, 1e-4);

    // Forced facing leans the body along the line to the opponent, on either side, and leaves
    // isFacingRight alone.
    for (engine::Vec3 op : {engine::Vec3(40, 40, 0), engine::Vec3(-30, 40, 0), engine::Vec3(-30, -10, 0)}) {
        p2->transform()->SetPosition(op);
        bool before = p1->isFacingRight;
        p1->ForceFacingEnemy();
        EXPECT_EQ(p1->isFacingRight, before);
        engine::Vec3 want = op / std::sqrt(op.x * op.x + op.y * op.y);
        EXPECT_NEAR(BodyFacing().x, want.x, 1e-4) << op.x << "," << op.y;
        EXPECT_NEAR(BodyFacing().y, want.y, 1e-4) << op.x << "," << op.y;
        engine::Vec2 dir = p1->GetOpDirection();
        EXPECT_NEAR(dir.x, want.x, 1e-4);
        EXPECT_NEAR(dir.y, want.y, 1e-4);
    }
    p1->StopFacingEnemy();
    EXPECT_NEAR(p1->bodyTrans->rotation(), 0, 1e-4);

    // No opponent: nothing changes.
    enemy->CharacterList.clear();
    p1->isFacingRight = true;
    p1->UpdateFacingEnemy();
    p1->ForceFacingEnemy();
    EXPECT_TRUE(p1->isFacingRight);
    EXPECT_EQ(p1->GetOpDirection(), engine::Vec2(0, 0));
}

TEST_F(BodyTest, InTheAirTheBodyLeansTowardTheOpponentExceptInADash) {
    auto lean = [&](engine::Vec3 own, engine::Vec3 op) {
        p1->transform()->SetPosition(own);
        p2->transform()->SetPosition(op);
        h.Step();  // the mover's contact flags for the new place
        p1->UpdateFacingEnemy();
    };
    lean({0, 100, 0}, {60, 160, 0});
    ASSERT_FALSE(p1->physicHandler->isGrounded());
    EXPECT_TRUE(p1->isFacingRight);
    engine::Vec3 want(0.70710678f, 0.70710678f, 0);
    EXPECT_NEAR(BodyFacing().x, want.x, 1e-4);
    EXPECT_NEAR(BodyFacing().y, want.y, 1e-4);
    EXPECT_NEAR(p1->GetAtkDirection().x, want.x, 1e-4);
    EXPECT_NEAR(p1->GetAtkDirection().y, want.y, 1e-4);

    lean({0, 100, 0}, {-60, 160, 0});  // mirrored, still leaning toward the opponent
    EXPECT_FALSE(p1->isFacingRight);
    EXPECT_NEAR(BodyFacing().x, -want.x, 1e-4);
    EXPECT_NEAR(BodyFacing().y, want.y, 1e-4);
    EXPECT_NEAR(p1->GetAtkDirection().x, -want.x, 1e-4);
    EXPECT_NEAR(p1->GetAtkDirection().y, want.y, 1e-4);

    // A dash flies level; on the ground the body stands upright whatever the opponent's height.
    p1->ChangeState(p1->dashState);
    lean({0, 100, 0}, {60, 160, 0});
    EXPECT_NEAR(p1->bodyTrans->rotation(), 0, 1e-4);
    p1->ChangeState(p1->idleState);
    lean({0, 0, 0}, {60, 160, 0});
    ASSERT_TRUE(p1->physicHandler->isGrounded());
    EXPECT_NEAR(p1->bodyTrans->rotation(), 0, 1e-4);
    EXPECT_NEAR(p1->GetAtkDirection().x, 1, 1e-5);
    EXPECT_NEAR(p1->GetAtkDirection().y, 0, 1e-5);
}

TEST_F(BodyTest, CustomAnimationHoldsOffOrdinaryPlaysWhileAlive) {
    auto* skel = p1->animator->SkeletionAni();
    auto current = [&] { return skel->state()->GetCurrent(0)->name(); };
    p1->PlayAnimation("guard", true, false);
    EXPECT_EQ(current(), "guard");
    p1->PlayCustomAnimation("stun", true, false);
    EXPECT_TRUE(p1->mCustomAnimFlow);
    p1->PlayAnimation("idle_fly", true, true);
    EXPECT_EQ(current(), "stun");
    p1->StopCustomAnim();
    p1->PlayAnimation("idle_fly", true, false);
    EXPECT_EQ(current(), "idle_fly");

    // At 0 HP an ordinary play passes again and clears the flag (training keeps the fighter alive
    // at full HP, so the case is set by hand).
    p1->PlayCustomAnimation("stun", true, false);
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    p1->maxHP = 0;
    p1->SetHP(0);
    p1->PlayAnimation("die", false, false);
    EXPECT_EQ(current(), "die");
    EXPECT_FALSE(p1->mCustomAnimFlow);
}

TEST_F(BodyTest, LifecycleStartsPausesFreezesAndHides) {
    p1->OnWin();
    EXPECT_FALSE(p1->Animator()->status());
    EXPECT_FLOAT_EQ(p1->Animator()->playSpeed(), 0);
    p1->StartFight();
    EXPECT_TRUE(p1->Animator()->status());
    EXPECT_FLOAT_EQ(p1->Animator()->playSpeed(), 1);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);

    p1->OnPause();
    EXPECT_TRUE(p1->isPause());
    p1->OnResume();
    EXPECT_FALSE(p1->isPause());

    p1->SetAnimatorStatus(false);
    EXPECT_FALSE(p1->Animator()->status());
    p1->SetAnimatorStatus(true);

    p1->transform()->SetPosition({12, 5, 0});
    p1->HideCharacter();
    EXPECT_EQ(p1->transform()->position(), engine::Vec3(12 - 99999.0f, 5, 0));
    EXPECT_FALSE(p1->physicHandler->enabled());
    p1->ShowCharacter();
    EXPECT_TRUE(p1->physicHandler->enabled());
}
