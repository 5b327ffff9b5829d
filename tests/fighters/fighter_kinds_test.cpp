// The human and the computer fighter: boosters, first-match and story scaling, the drawing
// order.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/stage/StoryBattle.h"
#include "tests/fighters/fighter_fixture.h"

using namespace obol;

namespace {

// Gives the named fighter data with its own maxHP. The loaded record is const and shared, so the
// change goes into a copy and other fighters loading that name keep their numbers. The name must
// exist, because the loaded pointer is dereferenced unchecked.
std::shared_ptr<const CharacterInfo> WithHP(const std::string& name, int maxHP) {
    auto base = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + name);
    auto copy = std::make_shared<CharacterInfo>(*base);
    copy->maxHP = maxHP;
    return copy;
}

// Gains one booster and puts it in use. Call it after the fixture, whose constructor resets the
// boosters in use, and before Build.
void EnableBooster(BoosterType t) {
    GameData::I().GainBooster(t, 1);
    GameData::I().UseBooster(t);
}

// With a base of 1000 HP, story mode takes the mission's factors (1000 x 2 = 2000), while a first
// versus match and survival weaken the computer to 300 HP and 0.2 damage. The second versus match
// and training leave it unscaled.
TEST(FighterKinds, ComputerScalingByModeAndMatchCount) {
    struct Case {
        GameMode mode;
        int matches;
        int maxHP;
        float damage;
    } cases[] = {
        {GameMode::STORY, 1, 2000, 0.5f},   {GameMode::VERSUS, 1, 300, 0.2f},
        {GameMode::VERSUS, 2, 1000, 1.0f},  {GameMode::TRAINING, 0, 1000, 1.0f},
        {GameMode::SURVIVAL, 0, 300, 0.2f},
    };
    StoryModeMission mission;
    mission.HPScale = 2;
    mission.DamageScale = 0.5f;
    CurrentStoryMission = [&mission] { return &mission; };
    for (const Case& c : cases) {
        fightertest::FighterFixture f;
        GameData::I().SetCurrentGameMode(c.mode);
        for (int i = 0; i < c.matches; ++i) GameData::I().StartBattle();
        auto* npc = f.Build<NpcControl>("Characters/NPC", f.enemy, f.player, {WithHP("calla_1", 1000)});
        ASSERT_NE(npc, nullptr);
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.matches);
        EXPECT_EQ(npc->maxHP, c.maxHP);
        EXPECT_EQ(npc->HP(), c.maxHP);
        EXPECT_FLOAT_EQ(npc->damageMultiplier(), c.damage);
    }
    // The hook refers to the local mission, so it is cleared before that goes out of scope.
    CurrentStoryMission = nullptr;
}

TEST(FighterKinds, HumanBoosters) {
    fightertest::FighterFixture f;
    EnableBooster(BoosterType::HP);
    EnableBooster(BoosterType::KI);
    // 1001 x 1.5 ends in a half, so truncating instead of rounding would show as 1501.
    auto* p = f.Build<PlayerControl>("Characters/PLAYER", f.player, f.enemy,
                                     {WithHP("dax_1", 1001), WithHP("dax_2", 1201)});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->maxHP, 1502);  // 1501.5 to the even neighbour
    EXPECT_EQ(p->HP(), 1502);
    EXPECT_EQ(p->KI(), f.player->TotalMaxKi);
    ASSERT_TRUE(p->PowerUpLevel());
    EXPECT_EQ(p->maxHP, 1902);  // 1201 x 1.5 + 200 x 0.5 = 1901.5
    EXPECT_EQ(p->HP(), 1702);   // the base rule: 1201 + 1502 - 1001
}

// The lower order, -100, is the computer's usual shift. A human's skeleton is shifted by 50, so
// -49 lies just in front of one authored at order 0.
TEST(FighterKinds, ComputerComesToTheUpperLayerAndGoesBack) {
    fightertest::FighterFixture f;
    auto* npc = f.Build<NpcControl>("Characters/NPC", f.enemy, f.player, fightertest::Levels({"calla_1"}));
    ASSERT_NE(npc, nullptr);
    auto renderers = npc->animator->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (bool up : {true, false}) {
        npc->MoveToUpperLayer(up);
        for (engine::Renderer* r : renderers) EXPECT_EQ(r->sortingOrder, up ? -49 : -100);
    }
}

}  // namespace
