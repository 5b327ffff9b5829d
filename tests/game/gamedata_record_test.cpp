/*
 * Checks the JSON layer under GameData: writing a SaveGameData, reading it back, and the small
 * types stored inside it or used for rewards. Reading is tolerant inside an object, where a bad
 * value is replaced or dropped and logged, but a text that is no object gives no record at all.
 * These tests need no clock, fighter table or story, because fitting the lists to the game happens
 * later, in the migration.
 */
#include <gtest/gtest.h>

#include "game/data/CharacterSaveInfo.h"
#include "game/data/RewardData.h"
#include "game/data/SaveGameData.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// The names are collected in the order in which they were written, so a moved field fails just
// like a missing or an added one.
TEST(SaveGameDataTest, FreshRecordWritesEveryFieldInOrder) {
    SaveGameData d;
    auto j = ToJson(d);
    std::vector<std::string> names;
    for (auto& [k, v] : j.items()) names.push_back(k);
    const std::vector<std::string> expected = {
        "SAVE_VERSION", "SoftCurrency", "HardCurrency", "WinRecord", "LostRecord", "BoosterNum",
        "CharacterProgress", "FreeChests", "NextFreeChestTime", "MatchCount", "AdsUnlockProgress",
        "StoryModeProgress", "StoryModeCompleteRank", "StoryModePlayTime", "StoryBonusClaimed", "UnlockedFighter",
        "RateStatus", "SoundStatus", "MusicStatus", "VibrationStatus", "CurrentGameMode", "ModeDifficult",
        "LastSelectFighters", "IsDoneTutorial", "TutorialStep", "SessionNumber", "NextFreeObolTime",
        "NextFreeDiamondTime", "AdsGiftClaimed", "NextCasinoTime", "CasinoSpinTime", "LocalPushHeroClaimed"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(j["SAVE_VERSION"], 4);
    // Enums are stored as their numbers, here 4 for STORY, so renumbering an enum would change the
    // meaning of existing records.
    EXPECT_EQ(j["CurrentGameMode"], 4);
    EXPECT_EQ(j["SoundStatus"], true);
}

// The record is compared as text before and after, which covers both the values and their order.
TEST(SaveGameDataTest, FilledRecordRoundTripsInItsCompactForm) {
    SaveGameData d;
    d.SoftCurrency = 150;
    d.BoosterNum = std::vector<int>{1, 2, 3};
    d.CharacterProgress = {CharacterSaveInfo(16, 1, 0), CharacterSaveInfo(3, 0, 0)};
    d.FreeChests = std::vector<int>{1, 0, 0, 0};
    d.NextFreeChestTime = "2026-01-02T03:04:05Z";
    d.AdsUnlockProgress = {{7, 2}, {9, 1}};
    d.StoryModeCompleteRank = std::vector<uint8_t>{3, 1, 0};
    d.StoryModePlayTime = std::vector<int16_t>{4, 1, 0};
    d.ModeDifficult = std::vector<GameDifficult>(5, GameDifficult::HARD);
    d.LastSelectFighters = std::vector<int>{16};
    const std::string text = ToJson(d).dump();
    // Fighter 16 was put in before 3 and is written first: entries keep their order and are not
    // sorted by id.
    EXPECT_NE(text.find(R"("CharacterProgress":[{"_Id":16,"_CurrentLevel":1,"_CurrentPiece":0},)"), std::string::npos);
    // The list of pairs is split into two parallel lists, so 7 belongs to 2 and 9 to 1.
    EXPECT_NE(text.find(R"("AdsUnlockProgress":{"_keys":[7,9],"_values":[2,1]})"), std::string::npos);
    EXPECT_NE(text.find(R"("StoryModeCompleteRank":[3,1,0])"), std::string::npos);
    auto back = ParseSaveGameData(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(ToJson(*back).dump(), text);
}

// Lists indexed by position keep their length, so a bad element becomes its default in place:
// [1,-5,2] gives [1,0,2]. Entries that carry their own id can be dropped without shifting the
// others. A value that is no list at all leaves the field unset, which the migration fills later.
// The play time 70000 does not fit in 16 bits and becomes 0 instead of wrapping round to 4464.
TEST(SaveGameDataTest, BadStoredValuesBecomeTheirDefaultsWithOneLineEach) {
    testsupport::LogCapture log;
    struct Case {
        const char* json;
        const char* logText;
        std::function<void(const SaveGameData&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"CurrentGameMode":9})", "CurrentGameMode", [](auto& d) { EXPECT_EQ(d.CurrentGameMode, GameMode::STORY); }},
        {R"({"CurrentGameMode":"x"})", "CurrentGameMode", [](auto& d) { EXPECT_EQ(d.CurrentGameMode, GameMode::STORY); }},
        {R"({"ModeDifficult":[0,7,2,-1,1]})", "ModeDifficult",
         [](auto& d) {
             EXPECT_EQ(*d.ModeDifficult, (std::vector<GameDifficult>{GameDifficult::EASY, GameDifficult::EASY,
                                                                     GameDifficult::HARD, GameDifficult::EASY,
                                                                     GameDifficult::MEDIUM}));
         }},
        {R"({"BoosterNum":[1,-5,2]})", "BoosterNum", [](auto& d) { EXPECT_EQ(*d.BoosterNum, (std::vector<int>{1, 0, 2})); }},
        {R"({"BoosterNum":"three"})", "BoosterNum", [](auto& d) { EXPECT_FALSE(d.BoosterNum); }},
        {R"({"SoftCurrency":-10})", "SoftCurrency", [](auto& d) { EXPECT_EQ(d.SoftCurrency, 0); }},
        {R"({"SoundStatus":3})", "SoundStatus", [](auto& d) { EXPECT_TRUE(d.SoundStatus); }},
        {R"({"StoryModeCompleteRank":[3,9,1]})", "StoryModeCompleteRank",
         [](auto& d) { EXPECT_EQ(*d.StoryModeCompleteRank, (std::vector<uint8_t>{3, 0, 1})); }},
        {R"({"StoryModePlayTime":[70000,2]})", "StoryModePlayTime",
         [](auto& d) { EXPECT_EQ(*d.StoryModePlayTime, (std::vector<int16_t>{0, 2})); }},
        {R"({"CharacterProgress":[{"_Id":1,"_CurrentLevel":99},{"_CurrentLevel":1},7]})", "CharacterProgress",
         [](auto& d) {
             // The entry without an id and the bare 7 are dropped, while the level 99 is cut to 30
             // and its entry kept. The size is asserted first because the next line reads element
             // 0.
             ASSERT_EQ(d.CharacterProgress.size(), 1u);
             EXPECT_EQ(d.CharacterProgress[0].CurrentLevel(), 30);
         }},
        {R"({"AdsUnlockProgress":{"_keys":[1,2],"_values":[3,-1]}})", "AdsUnlockProgress",
         [](auto& d) { EXPECT_EQ(d.AdsUnlockProgress, (std::vector<std::pair<int, int>>{{1, 3}})); }},
        {R"({"NextCasinoTime":12})", "NextCasinoTime", [](auto& d) { EXPECT_FALSE(d.NextCasinoTime); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        // One capture serves all the cases, so the line counts need a clean start each time.
        log.Clear();
        auto d = ParseSaveGameData(c.json);
        ASSERT_TRUE(d);
        c.check(*d);
        EXPECT_GE(log.Count(c.logText), 1);
        EXPECT_LE(log.Count("[GameData]"), 2);  // the level line of CharacterProgress comes with its own
    }
}

// 42 and [1,2] are valid JSON and still refused, since the fields can be read from an object
// alone. The empty text is refused here too; turning it into a fresh record is left to GameData.
TEST(SaveGameDataTest, TextThatIsNoObjectGivesNothing) {
    testsupport::LogCapture log;
    for (const char* text : {"", "[1,2]", "{broken", "42"}) EXPECT_FALSE(ParseSaveGameData(text)) << text;
    EXPECT_EQ(log.Count("not a JSON object"), 4);
}

// Starting at 29, the first call reaches the limit of 30 and the second has no effect. This is the
// same limit to which a stored level is cut.
TEST(CharacterSaveInfoTest, LevelUpStopsAtThirty) {
    CharacterSaveInfo c(5, 29, 0);
    c.LevelUp();
    EXPECT_EQ(c.CurrentLevel(), 30);
    c.LevelUp();
    EXPECT_EQ(c.CurrentLevel(), 30);
    EXPECT_EQ(c.Id(), 5);
}

TEST(RewardDataTest, JsonFormAndAccessors) {
    RewardData r(RewardType::CHARACTER, 12);
    nlohmann::ordered_json j = r;
    EXPECT_EQ(j.dump(), R"({"_Type":2,"_Amount":12})");
    // Setting the current amount also changes what OriginAmount returns, so the earlier 12 is not
    // kept.
    r.SetCurrentAmount(4);
    EXPECT_EQ(r.OriginAmount(), 4);
    EXPECT_EQ(r.DuplicateData(), r);
    testsupport::LogCapture log;
    // An unknown type number falls back to OBOL with a log line instead of failing the conversion.
    RewardData bad = nlohmann::json::parse(R"({"_Type":9,"_Amount":3})").get<RewardData>();
    EXPECT_EQ(bad._Type, RewardType::OBOL);
    EXPECT_TRUE(log.Contains("unknown reward type 9"));
}

}  // namespace
