// The shipped tables: roster shape, and every name they hold leads to an asset.
#include <gtest/gtest.h>

#include <set>

#include "engine/resources/Resources.h"
#include "game/config/ConfigAI.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigDailyMission.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "game/config/GlobalInfo.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Resources;

namespace {

// Loads the shipped data tables and single assets through the resource loader and checks them
// against each other, so that a name or id held by one leads to something real in another. Each
// test gets a new harness and then the fighter table, in that order, because members are built in
// the order they are declared and loading comes after the harness is up. The fighter table is
// shared by the tests as the reference for fighter ids: rewards and story opponents are looked up
// in it. ASSERT guards a pointer or size that later lines rely on, while EXPECT lets a test go on
// and report further bad rows.
struct ContentTables : ::testing::Test {
    testsupport::Harness h;
    std::shared_ptr<const ConfigFighter> fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
};

TEST_F(ContentTables, RosterHasTwentyFightersOverEveryPriceTypeAndRarity) {
    ASSERT_TRUE(fighters);
    ASSERT_EQ(fighters->Count(), 20);
    // Sets drop duplicates, so their sizes count distinct values: 20 names in the set means that
    // no two fighters share one.
    std::set<int> priceTypes, rarities;
    std::set<std::string> names;
    bool freeObol = false;
    // Ids must run from 0 to 19 without a gap, since each is looked up by number and a null record
    // ends the test.
    for (int id = 0; id < 20; ++id) {
        const ConfigFighterRecord* r = fighters->GetRecord(id);
        ASSERT_NE(r, nullptr) << "fighter " << id;
        priceTypes.insert(static_cast<int>(r->price_type));
        rarities.insert(static_cast<int>(r->rarity));
        names.insert(r->name);
        // At least one fighter must cost nothing in OBOL; a zero price in another currency does
        // not count.
        if (r->price_type == CurrencyType::OBOL && r->unlock_price == 0) freeObol = true;
        auto levels = r->GetLevelData();
        EXPECT_GE(levels.size(), 1u);
        EXPECT_LE(levels.size(), 3u);
    }
    EXPECT_EQ(priceTypes.size(), 6u);
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_EQ(names.size(), 20u);
    EXPECT_TRUE(freeObol);
}

TEST_F(ContentTables, EveryLevelNameLeadsToFighterData) {
    ASSERT_TRUE(fighters);
    for (const auto& r : fighters->records)
        for (const auto& level : r.GetLevelData()) {
            // A new struct for each level keeps the stats of the previous one from passing the
            // maxHP check when a load fails.
            FighterBaseStats s;
            EXPECT_TRUE(ConfigFighter::LoadBaseStats(level, s)) << r.name << ": " << level;
            EXPECT_GT(s.maxHP, 0) << level;
        }
}

TEST_F(ContentTables, OtherTablesLoadWithTheirRows) {
    auto ai = Resources::Load<ConfigAI>("DataTable/ConfigAI");
    ASSERT_TRUE(ai);
    for (int d = 0; d < 3; ++d) EXPECT_FALSE(ai->GetAiLevel(d).empty()) << "difficulty " << d;
    for (const auto& r : ai->records) EXPECT_GT(r.think_delay, 0);
    auto maps = Resources::Load<ConfigBattleMap>("DataTable/ConfigBattleMap");
    ASSERT_TRUE(maps);
    EXPECT_GE(maps->Count(), 5);
    auto missions = Resources::Load<ConfigDailyMission>("DataTable/ConfigDailyMission");
    ASSERT_TRUE(missions);
    for (int id = 1; id <= 5; ++id) EXPECT_NE(missions->GetRecord(id), nullptr) << "mission " << id;
    // Together with ids 1 to 5 above, this asks for at least one more row, so six is the smallest
    // table that passes.
    EXPECT_GT(missions->Count(), 5);
    for (const auto& m : missions->records) {
        EXPECT_GT(m.target, 0);
        EXPECT_FALSE(m.desciption.empty());
    }
}

TEST_F(ContentTables, SingleAssetsAreCompleteAndConsistent) {
    GlobalInfo& g = testsupport::Place<GlobalInfo>("GlobalInfo");  // as the start scene places it
    const ConfigDailyReward* gift = g.GetConfigDailyReward();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->OriginReward.empty());
    // The two lists are paired by index: entry i of AlternativeReward belongs to entry i of
    // OriginReward.
    EXPECT_EQ(gift->OriginReward.size(), gift->AlternativeReward.size());
    for (size_t i = 0; i < gift->OriginReward.size(); ++i) {
        const RewardData& r = gift->OriginReward[i];
        if (r._Type == RewardType::CHARACTER) {
            // For a CHARACTER reward _Amount holds a fighter id, not a quantity, so it has to
            // exist in the fighter table.
            EXPECT_NE(fighters->GetRecord(r._Amount), nullptr);
            EXPECT_NE(gift->AlternativeReward[i]._Type, RewardType::CHARACTER) << "day " << i;
        }
    }
    for (int m = 0; m < kGameModeCount; ++m) {
        const ConfigGameMode* mode = g.GetConfigGameMode(static_cast<GameMode>(m));
        ASSERT_NE(mode, nullptr) << ToString(static_cast<GameMode>(m));
        EXPECT_FALSE(mode->Description.empty());
        // A mode may have no rewards at all, but if it has some there must be exactly three.
        // TOURNAMENT may not leave them out, which the check after the loop adds.
        if (!mode->Rewards.empty()) {
            EXPECT_EQ(mode->Rewards.size(), 3u);
        }
    }
    EXPECT_EQ(g.GetConfigGameMode(GameMode::TOURNAMENT)->Rewards.size(), 3u);

    const ConfigStoryMode* story = g.GetConfigStoryMode();
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->Data.size(), 36u);
    auto maps = Resources::Load<ConfigBattleMap>("DataTable/ConfigBattleMap");
    // Starting from 0 makes the first mission's scales positive; after that each must be strictly
    // greater than the one before, so equal neighbours fail too.
    float lastHp = 0, lastDmg = 0;
    for (size_t i = 0; i < story->Data.size(); ++i) {
        const StoryModeMission& m = story->Data[i];
        // The 36 missions form six groups of six, one map to a group, with the boss last. Mission
        // 5 is a boss on map 0, mission 6 opens map 1, and mission 35 is the boss on map 5, so the
        // map table needs at least six rows.
        EXPECT_EQ(m.IsBoss, i % 6 == 5) << "mission " << i;
        EXPECT_EQ(m.MapId, static_cast<int>(i / 6));
        EXPECT_LT(m.MapId, maps->Count());
        ASSERT_FALSE(m.CharacterIds.empty());
        for (int id : m.CharacterIds) EXPECT_NE(fighters->GetRecord(id), nullptr) << "mission " << i;
        if (m.Reward._Type == RewardType::CHARACTER) {
            EXPECT_NE(fighters->GetRecord(m.Reward._Amount), nullptr);
        }
        EXPECT_GT(m.HPScale, lastHp) << "mission " << i;
        EXPECT_GT(m.DamageScale, lastDmg) << "mission " << i;
        lastHp = m.HPScale;
        lastDmg = m.DamageScale;
    }
    // The first battle puts fighter 16 against mission 0's opponent: they must differ.
    EXPECT_NE(story->Data[0].OpponentId(), 16);
}

}  // namespace
