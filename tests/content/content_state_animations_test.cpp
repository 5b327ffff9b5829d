// Every fighter level of the roster, built as a real fighter, through every state a fighter can
// reach: each animation a state plays must be one its skeleton has (the skeleton runtime logs a
// missing name, the animator a missing id).
#include <gtest/gtest.h>

#include "fighters/states/CharacterHitHardState.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;

namespace {

/// Runs the fighter through its states; the skeleton reports any name it lacks.
void PlayEveryState(fightertest::BattleFixture& b) {
    PlayerControl* f = b.p1;
    auto* in = b.in1;
    auto step = [&](int n = 3) { b.h.Step(n); };
    auto enter = [&](BasicState* s) {
        f->ChangeState(f->idleState);
        f->ChangeState(s);
        step();
    };
    b.player->TotalMaxKi = 300;
    b.player->TotalKI = 150;
    step();  // idle on the ground
    f->transform()->SetPosition({-40, 120, 0});
    enter(f->idleState);  // idle in the air
    for (float x : {1.0f, -1.0f}) {
        in->moveX = x;
        enter(f->moveState);
    }
    in->moveX = 0;
    for (float y : {1.0f, -1.0f}) {
        in->moveY = y;
        enter(f->moveState);
    }
    in->moveY = 0;
    f->transform()->SetPosition({-40, fightertest::BattleFixture::kStand, 0});
    step();
    in->moveY = -1;
    enter(f->moveState);  // down on the ground
    in->moveY = 0;
    enter(f->dashState);
    in->blockHold = true;
    enter(f->blockState);
    f->OnGetHit(HitData(HitType::Normal, 0), {});  // guard success
    step();
    in->blockHold = false;
    enter(f->counterState);
    f->currentState->ReloadState(nullptr);  // the strike
    step();
    b.player->TotalKI = 10;
    enter(f->chargeEnergyState);
    step(20);
    for (int i = 0; i < 4; ++i) enter(f->atkComboState[static_cast<size_t>(i)]);
    b.player->TotalKI = 150;
    enter(f->normalSkillState);
    enter(f->normalSkillState);
    enter(f->superSkillState);
    enter(f->ultimateSkillState);
    // Teleport kicks from four sides of a reeling opponent.
    HitData hard(HitType::Hard, 0);
    hard.stunTime = 10;
    for (engine::Vec3 d :
         {engine::Vec3{0, 40, 0}, engine::Vec3{0, -40, 0}, engine::Vec3{40, 0, 0}, engine::Vec3{-40, 0, 0}}) {
        f->ChangeState(f->idleState);
        b.p2->ChangeState(b.p2->idleState);
        b.p2->OnGetHit(hard, {});
        b.player->TotalKI = 150;
        f->ChangeState(f->dashState);
        f->transform()->SetPosition(b.p2->transform()->position() + d);
        step();
    }
    // Reactions, the transformation, winning and dying.
    f->ChangeState(f->idleState);
    for (HitType t : {HitType::Normal, HitType::Hard}) {
        HitData hit(t, 0);
        hit.stunTime = 1;
        f->OnGetHit(hit, {});
        step(20);
    }
    HitData stun(HitType::Normal, 0);
    stun.index = HitDataIndexName::ULTIMATE_MOVE_2;
    f->OnGetHit(stun, {});
    step();
    b.player->TotalKI = b.player->TotalMaxKi;
    enter(f->chargeEnergyState);
    enter(f->winState);
    f->ChangeState(f->idleState);
    f->ChangeState(f->deadState);
    step(10);
}

TEST(ContentStateAnimations, EveryStatePlaysAnAnimationItsSkeletonHas) {
    std::vector<std::string> levels;
    {
        testsupport::Harness h;
        auto table = engine::Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
        ASSERT_TRUE(table);
        for (const auto& r : table->records)
            for (const auto& l : r.GetLevelData()) levels.push_back(GameConfig::FighterConfigPath(l));
    }
    ASSERT_FALSE(levels.empty());
    for (const std::string& path : levels) {
        SCOPED_TRACE(path);
        fightertest::BattleFixture b;
        auto level = engine::Resources::Load<CharacterInfo>(path);
        ASSERT_TRUE(level);
        ASSERT_TRUE(b.Start({level}, {level}));
        b.h.log().Clear();
        PlayEveryState(b);
        int missing = b.h.log().Count("has no animation") + b.h.log().Count("no animation with id");
        EXPECT_EQ(missing, 0) << [&] {
            std::string all;
            for (const auto& l : b.h.log().Lines()) all += l + "\n";
            return all;
        }();
    }
}

}  // namespace
