/*
 * Feeds stored texts to GameData::SetData and checks the repaired record that comes out. Arrays
 * are fitted to the number of modes, boosters, chests and missions, unreadable timers become due,
 * and fighters missing from the table are dropped. The repairs depend on the fixture's clock,
 * fighter table and five-mission story, so those must be in place before SetData runs. The later
 * tests cover the log lines, a damaged text, the trip through the save manager and a load without
 * a story.
 */
#include <functional>

#include "framework/save/SaveGameManager.h"
#include "tests/game/gamedata_fixture.h"

using namespace obol;
using namespace gamedatatest;

namespace {

// One year before the fixture clock, 2025-12-27 13:00. kNow is defined earlier in the included
// header, so it is initialised before this constant is built from it.
const std::string kYearAgo = kNow.AddYears(-1).ToIso8601();

// Empty text is the path of a new player: no stored value exists, so what is read here comes from
// defaults and migration.
TEST_F(GameDataTest, EmptyTextGivesAFreshMigratedRecord) {
    gd.SetData("");
    const SaveGameData& d = gd.Record();
    EXPECT_TRUE(gd.GetDataChanged());
    EXPECT_TRUE(gd.IsDataLoaded());
    EXPECT_EQ(d.SAVE_VERSION, 4);
    // -1 means that no fighter has been picked yet; 0 would be a real fighter of the table.
    EXPECT_EQ(gd.LastSelectFighter(), std::vector<int>{-1});
    // The list sizes are fixed by what they index: five game modes, three boosters, four chests
    // and the five missions of the fixture's story.
    EXPECT_EQ(*d.ModeDifficult, std::vector<GameDifficult>(5, GameDifficult::EASY));
    EXPECT_EQ(*d.BoosterNum, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(*d.FreeChests, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(*d.StoryModeCompleteRank, std::vector<uint8_t>(5, 0));
    EXPECT_EQ(*d.StoryModePlayTime, std::vector<int16_t>(5, 0));
    EXPECT_EQ(gd.CurrentGameMode(), GameMode::STORY);
    EXPECT_TRUE(gd.GetSoundStatus() && gd.GetMusicStatus() && gd.GetVibrationStatus());
    // Free fighters and real-money fighters are owned from the first start, in table order.
    EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 3, 16}));
    // Every timer is due at once, stored as text.
    EXPECT_EQ(gd.NextCasinoTime(), kNow.AddYears(-1));
    EXPECT_EQ(gd.NextFreeObolTime(), kNow.AddYears(-1));
    EXPECT_EQ(gd.NextFreeDiamondTime(), kNow.AddYears(-1));
    // The getters return parsed times while the record holds text, so both forms are checked for
    // the same moment.
    EXPECT_EQ(*d.NextCasinoTime, kYearAgo);
    EXPECT_EQ(*d.NextFreeChestTime, kYearAgo);
}

// The cases run one after another on the same GameData object, so each also relies on SetData
// replacing the whole previous record. Most texts carry no SAVE_VERSION and must still end at 4.
TEST_F(GameDataTest, MigrationTable) {
    struct Case {
        std::string text;
        std::function<void(GameData&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"SAVE_VERSION":2,"TutorialStep":0})",
         [](GameData& g) {
             EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{-1});  // a first launch
             // The version 2 record has its step 0 raised to 2, while the version 3 record below
             // keeps its step 1.
             EXPECT_EQ(g.GetTutorialStep(), 2);
         }},
        {R"({"SAVE_VERSION":3,"TutorialStep":1})",
         [](GameData& g) {
             // A tutorial step above 0 with no stored selection shows earlier play, so fighter 0
             // is selected instead of -1.
             EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{0});  // played before
             EXPECT_EQ(g.GetTutorialStep(), 1);
         }},
        {R"({"SAVE_VERSION":4})", [](GameData& g) { EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{-1}); }},
        {R"({"LastSelectFighters":[]})", [](GameData& g) { EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{0}); }},
        {R"({"LastSelectFighters":[4,1]})", [](GameData& g) { EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{4}); }},
        {R"({"LastSelectFighters":[-1]})", [](GameData& g) { EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{-1}); }},
        {R"({"LastSelectFighters":[-7]})", [](GameData& g) { EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{-1}); }},
        {R"({"ModeDifficult":[2]})",
         [](GameData& g) {
             // The list is indexed by mode. The single stored 2 belongs to VERSUS at index 0, and
             // the modes added behind it, STORY among them, start at EASY.
             EXPECT_EQ(g.GetDifficulty(GameMode::VERSUS), GameDifficult::HARD);
             EXPECT_EQ(g.GetDifficulty(GameMode::STORY), GameDifficult::EASY);
         }},
        {R"({"BoosterNum":[4,5,6,7]})",
         [](GameData& g) { EXPECT_EQ(*g.Record().BoosterNum, (std::vector<int>{4, 5, 6})); }},
        {R"({"BoosterNum":[4]})", [](GameData& g) { EXPECT_EQ(*g.Record().BoosterNum, (std::vector<int>{4, 0, 0})); }},
        {R"({"FreeChests":[1]})", [](GameData& g) { EXPECT_EQ(*g.Record().FreeChests, (std::vector<int>{1, 0, 0, 0})); }},
        // A story with more missions than stored: grows with zeros, cleared missions get 1 star and 1 play.
        {R"({"StoryModeProgress":3,"StoryModeCompleteRank":[2],"StoryModePlayTime":[4,0]})",
         [](GameData& g) {
             // Progress 3 covers missions 0 to 2. The stored rank 2 stays, missions 1 and 2 get 1,
             // and missions 3 and 4 get 0. In the play times, the stored 0 of mission 1 is raised
             // to 1 as well, because that mission counts as cleared.
             EXPECT_EQ(*g.Record().StoryModeCompleteRank, (std::vector<uint8_t>{2, 1, 1, 0, 0}));
             EXPECT_EQ(*g.Record().StoryModePlayTime, (std::vector<int16_t>{4, 1, 1, 0, 0}));
         }},
        // An array of the right length stays as it is.
        {R"({"StoryModeProgress":3,"StoryModeCompleteRank":[0,0,0,0,0],"StoryModePlayTime":[0,0,0,0,0]})",
         [](GameData& g) {
             // The fill for cleared missions depends on the list having the wrong length. Here
             // both lists already have five entries, so their zeros survive although three
             // missions are cleared.
             EXPECT_EQ(*g.Record().StoryModeCompleteRank, std::vector<uint8_t>(5, 0));
             EXPECT_EQ(*g.Record().StoryModePlayTime, std::vector<int16_t>(5, 0));
         }},
        // Progress beyond the story: every existing mission is cleared, nothing beyond is touched.
        {R"({"StoryModeProgress":99})",
         [](GameData& g) {
             // 99 is cut to the story's 5 missions, which also bounds the fill of the ranks.
             EXPECT_EQ(g.GetStoryModeProgress(), 5);
             EXPECT_EQ(*g.Record().StoryModeCompleteRank, std::vector<uint8_t>(5, 1));
         }},
        {R"({"NextCasinoTime":"2027-03-01T10:00:00Z","NextFreeObolTime":"","NextFreeDiamondTime":"01/03/2027 10:00"})",
         [](GameData& g) {
             // A readable ISO time is kept to the letter. An empty text and a date in another
             // format are both replaced by a time one year back, in the parsed value and in the
             // stored text.
             EXPECT_EQ(g.NextCasinoTime(), Corvid::DateTime::FromYmd(2027, 3, 1, 10));
             EXPECT_EQ(*g.Record().NextCasinoTime, "2027-03-01T10:00:00Z");
             EXPECT_EQ(g.NextFreeObolTime(), kNow.AddYears(-1));
             EXPECT_EQ(*g.Record().NextFreeObolTime, kYearAgo);
             EXPECT_EQ(g.NextFreeDiamondTime(), kNow.AddYears(-1));
             EXPECT_EQ(*g.Record().NextFreeDiamondTime, kYearAgo);
         }},
        // Fighter ids the table does not know.
        {R"({"LastSelectFighters":[77],"CharacterProgress":[{"_Id":77,"_CurrentLevel":1,"_CurrentPiece":0},
            {"_Id":1,"_CurrentLevel":2,"_CurrentPiece":0}],"AdsUnlockProgress":{"_keys":[78,2],"_values":[1,2]}})",
         [](GameData& g) {
             // The unknown selection 77 falls back to fighter 0, unlike a negative id, which
             // becomes -1. Fighter 1 comes first in the unlocked list because its entry was
             // stored; 0, 3 and 16 are appended after it. The ads count of 78 is dropped, while
             // that of fighter 2 stays.
             EXPECT_EQ(g.LastSelectFighter(), std::vector<int>{0});
             EXPECT_EQ(g.GetUnlockedFighters(), (std::vector<int>{1, 0, 3, 16}));
             EXPECT_EQ(g.GetAdsUnlockProgress(78), 0);
             EXPECT_EQ(g.GetAdsUnlockProgress(2), 2);
         }},
        {R"({"CurrentGameMode":12})", [](GameData& g) { EXPECT_EQ(g.CurrentGameMode(), GameMode::STORY); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        gd.SetData(c.text);
        EXPECT_EQ(gd.Record().SAVE_VERSION, 4);
        // The flag is set even for a text that needed no repair, so the migrated form gets written
        // at the next save.
        EXPECT_TRUE(gd.GetDataChanged());
        c.check(gd);
    }
}

// Repairs must not pass silently, and a value looked at in several steps must still give a single
// line.
TEST_F(GameDataTest, BadValuesAreLoggedOnce) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (auto c : {Case{R"({"StoryModeProgress":99})", "beyond the 5 missions"},
                   Case{R"({"LastSelectFighters":[77]})", "last fighter 77 is not in the fighter table"},
                   Case{R"({"LastSelectFighters":[-7]})", "last fighter -7 is not a fighter; read as -1"},
                   Case{R"({"CharacterProgress":[{"_Id":77,"_CurrentLevel":1}]})", "fighter 77 is not in the fighter table"},
                   Case{"{not json", "not a JSON object"}}) {
        SCOPED_TRACE(c.text);
        // Without this, lines from an earlier case or from the setup could be counted too.
        h.log().Clear();
        gd.SetData(c.text);
        EXPECT_EQ(h.log().Count(c.line), 1);
    }
}

// The first load puts 50 in the record so that a failed parse which left the old data standing
// would be noticed. A cut-off text must give the same start as an empty one.
TEST_F(GameDataTest, UnparsableRecordStartsFresh) {
    Load(R"({"SoftCurrency":50})");
    gd.SetData("{\"SoftCurrency\":");
    EXPECT_EQ(gd.GetSoftCurrency(), 0);
    EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 3, 16}));
}

TEST_F(GameDataTest, SavedAndLoadedThroughTheSaveFile) {
    auto& mgr = Corvid::SaveGameManager::I();
    // The save manager is shared by the whole process, so it is reset before GameData registers
    // and again at the end.
    mgr.Reset();
    gd.RegisterSaveData();
    // Load leaves the changed flag clear; the operations that follow set it again, and the save
    // has to clear it.
    Load("");
    gd.AddSoftCurrency(120);
    gd.UnlockFighter(4, FighterUnlockReason::DIAMOND, "test");
    gd.SetStoryModeProgress(2);
    gd.SetStoryMissionRank(1, 3);
    gd.SetDifficulty(GameMode::SURVIVAL, GameDifficult::MEDIUM);
    gd.UseFreeObol(60);
    const std::string before = gd.GetData().dump();
    ASSERT_TRUE(mgr.Save(true, true, true));
    EXPECT_FALSE(gd.GetDataChanged());
    // Wiping the record in memory first means that the later match can only come from the file.
    Load("");
    ASSERT_EQ(gd.GetSoftCurrency(), 0);
    mgr.Load(true, true);
    // Comparing the whole dumped record covers the fields that the steps above did not touch as
    // well.
    EXPECT_EQ(gd.GetData().dump(), before);
    EXPECT_EQ(gd.NextFreeObolTime(), kNow.AddSeconds(60));
    EXPECT_TRUE(gd.GetDataChanged());  // every load is written back
    mgr.Reset();
}

// Without a story there is no mission count to cut or grow to, so progress 7 and the two ranks
// stay as stored. Mission 9 lies beyond the list and reads as 0.
TEST_F(GameDataTest, MissingStoryKeepsStoredProgress) {
    obol::GlobalInfo::I()._ConfigStoryMode.reset();
    gd.SetData(R"({"StoryModeProgress":7,"StoryModeCompleteRank":[3,3]})");
    EXPECT_EQ(gd.GetStoryModeProgress(), 7);
    EXPECT_EQ(gd.GetStoryMissionRank(1), 3);
    EXPECT_EQ(gd.GetStoryMissionRank(9), 0);
}

}  // namespace
