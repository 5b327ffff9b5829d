// The table base, the small tables and the single config assets.
#include <gtest/gtest.h>

#include <climits>

#include "engine/resources/Resources.h"
#include "game/config/ConfigAI.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigDailyMission.h"
#include "game/config/ConfigDailyReward.h"
#include "game/config/ConfigStoryMode.h"
#include "game/config/GameConfig.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

TEST(TBDataTable, DuplicateIdsGiveTheFirstRowAndUnknownIdsNothing) {
    // Id 4 appears at positions 0 and 2, and both lookups have to settle on position 0. Id 7 shows
    // that the index is the row's position, not its id.
    ConfigBattleMap t = nlohmann::json::parse(R"({"primaryKeyName":"id","records":[
        {"id":4,"name":"first","template":"a"},{"id":7,"name":"x","template":"b"},
        {"id":4,"name":"second","template":"c"}]})")
                            .get<ConfigBattleMap>();
    ASSERT_NE(t.GetRecord(4), nullptr);
    EXPECT_EQ(t.GetRecord(4)->name, "first");
    EXPECT_EQ(t.GetRecordIndex(4), 0);
    EXPECT_EQ(t.GetRecordIndex(7), 1);
    // An unknown id gives null from one lookup and -1 from the other, so callers must check before
    // they use either.
    EXPECT_EQ(t.GetRecord(99), nullptr);
    EXPECT_EQ(t.GetRecordIndex(99), -1);
}

TEST(ConfigAI, GetAiLevelKeepsTableOrderAndIsEmptyForUnknownDifficulty) {
    ConfigAI t;
    for (int id : {1, 2, 3, 4}) {
        ConfigAIRecord r;
        r.id = id;
        // Ids 1 and 3 get difficulty 1, ids 2 and 4 get 0, and no row has 2, which makes 2 the
        // unknown difficulty below.
        r.diffcult = id % 2;
        t.records.push_back(r);
    }
    auto odd = t.GetAiLevel(1);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].id, 1);
    EXPECT_EQ(odd[1].id, 3);
    EXPECT_TRUE(t.GetAiLevel(2).empty());
}

TEST(ConfigBattleMap, MapRowWrapsAndIsNeverNegative) {
    struct Case {
        int mapId, rows, expect;
    } cases[] = {{0, 6, 0}, {5, 6, 5}, {6, 6, 0}, {13, 6, 1}, {-1, 6, 5}, {-7, 6, 5}, {-6, 6, 0}, {3, 0, 0},
                 {INT_MIN, 6, ((INT_MIN % 6) + 6) % 6}};
    for (const auto& c : cases) EXPECT_EQ(ConfigBattleMap::WrapRow(c.mapId, c.rows), c.expect) << c.mapId;
    // WrapRow answers 0 for an empty table, but there is no row 0 to return, so the row lookup has
    // to give null.
    ConfigBattleMap empty;
    EXPECT_EQ(empty.GetRowWrapped(3), nullptr);
}

TEST(ConfigStoryMode, SetIdNumbersMissionsInStoryOrder) {
    ConfigStoryMode s = nlohmann::json::parse(R"({"Data":[{"CharacterIds":[1]},{"CharacterIds":[2],"IsBoss":true},{}]})")
                            .get<ConfigStoryMode>();
    // Overwritten first, so the numbers checked below can come only from SetID and not from
    // parsing.
    for (auto& m : s.Data) m.MissionID = 42;
    s.SetID();
    for (size_t i = 0; i < s.Data.size(); ++i) EXPECT_EQ(s.Data[i].MissionID, static_cast<int>(i));
    EXPECT_FLOAT_EQ(s.Data[2].HPScale, 1.0f);  // defaults of an unauthored field
    EXPECT_FLOAT_EQ(s.Data[2].DamageScale, 1.0f);
    // A mission without character ids has no opponent, and -1 says so.
    EXPECT_EQ(s.Data[2].OpponentId(), -1);
    EXPECT_TRUE(s.Data[1].IsBoss);
}

TEST(ConfigDailyReward, UnequalListsAreCutToTheShorterWithALogLine) {
    testsupport::LogCapture log;
    // The lists are paired by position: entry i of the second replaces entry i of the first. The
    // second original reward has no partner here, so two against one is cut to one.
    auto r = nlohmann::json::parse(R"({"OriginReward":[{"_Type":0,"_Amount":5},{"_Type":2,"_Amount":3}],
                                        "AlternativeReward":[{"_Type":1,"_Amount":9}]})")
                 .get<ConfigDailyReward>();
    EXPECT_EQ(r.OriginReward.size(), 1u);
    EXPECT_EQ(r.AlternativeReward.size(), 1u);
    EXPECT_TRUE(log.Contains("[ConfigDailyReward]"));
}

TEST(RewardData, UnknownTypeReadsAsObolWithALogLine) {
    testsupport::LogCapture log;
    // Only the type falls back; the amount is kept, so this entry turns into 5 OBOL.
    auto r = nlohmann::json::parse(R"({"_Type":9,"_Amount":5})").get<RewardData>();
    EXPECT_EQ(r._Type, RewardType::OBOL);
    EXPECT_EQ(r._Amount, 5);
    EXPECT_TRUE(log.Contains("unknown reward type 9"));
    RewardData copy = RewardData(RewardType::CHARACTER, 16).DuplicateData();
    EXPECT_EQ(copy, RewardData(RewardType::CHARACTER, 16));
}

TEST(GameConfig, PathTemplates) {
    // The template is a C string, so its text is compared; EXPECT_EQ would compare addresses. The
    // helper puts the level name in place of {0}.
    EXPECT_STREQ(GameConfig::FIGHTER_CONFIG_PATH, "CharacterInfo/{0}");
    EXPECT_EQ(GameConfig::FighterConfigPath("dax_1"), "CharacterInfo/dax_1");
    EXPECT_EQ(GameConfig::MapPath("stage_sky"), "Map/stage_sky");
    EXPECT_EQ(GameConfig::MAX_ATK_COMBO, 4);
}

}  // namespace
