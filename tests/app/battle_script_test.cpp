// Whole battles played by the game program itself, headless, from the scripts in tests/scripts:
// a returning player's road from the main menu into a battle through the VS screen, the fight to
// a knock-out by the touch buttons, the result popup the HUD's ending opens, and back to a menu
// (each script waits for each screen: exit 3 when one never shows). The same seed and script on
// the same save end the same way, and the save written afterwards counts the battle.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ScriptedGame.h"
#include "tests/support/Harness.h"

namespace {

/// One run of a script: its data folder, what the program printed, its battle endings.
struct Played {
    std::string dir;
    apptest::Outcome outcome;
    std::vector<std::string> endings;
};

/// Plays `script` with seed 11 twice, each on a fresh returning player's data folder. The two
/// runs are independent programs, so they run side by side.
std::vector<Played> PlayTwice(const std::string& script, const std::string& prefix) {
    std::vector<Played> runs(2);
    std::vector<std::future<apptest::Outcome>> pending;
    for (Played& run : runs) {
        run.dir = apptest::ReturningPlayerDir(prefix);
        pending.push_back(apptest::PlayScriptAsync(script, run.dir, 11));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        runs[i].outcome = pending[i].get();
        runs[i].endings = apptest::BattleEndings(runs[i].outcome.output);
    }
    return runs;
}

/// The one result event ("WIN" or "LOSE") a single battle leaves, as its parameters, or null.
engine::json ResultEvent(const std::string& dir, bool won) {
    std::vector<engine::json> results = apptest::AnalyticsEvents(dir, won ? "WIN" : "LOSE");
    std::vector<engine::json> others = apptest::AnalyticsEvents(dir, won ? "LOSE" : "WIN");
    if (results.size() != 1 || !others.empty()) return nullptr;
    return results[0];
}

/// The stars a won story battle earns by the HP it leaves the player ("... HP left 1620/1750 ...").
int StarsFor(const std::string& ending) {
    std::smatch m;
    if (!std::regex_search(ending, m, std::regex(R"(HP left (-?\d+)/(\d+))"))) return -1;
    const int permille = std::stoi(m[1]) * 1000 / std::stoi(m[2]);
    return permille >= 667 ? 3 : permille >= 334 ? 2 : 1;
}

}  // namespace

TEST(BattleScripts, VersusFromTheFighterSelectionEndsTheSameWayTwiceAndIsCounted) {
    std::vector<Played> runs = PlayTwice("versus.play", "obol-versus");
    for (const Played& run : runs) {
        SCOPED_TRACE(run.dir);
        ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.output;
        ASSERT_EQ(run.endings.size(), 1u) << run.outcome.output;
        const std::string& e = run.endings[0];
        const bool won = e.rfind("win ", 0) == 0;
        EXPECT_TRUE(won || e.rfind("loss ", 0) == 0) << e;

        engine::json result = ResultEvent(run.dir, won);
        ASSERT_TRUE(result.is_object()) << "one " << (won ? "WIN" : "LOSE") << " event and no other";
        EXPECT_EQ(result.value("mode", ""), "VERSUS");
        EXPECT_EQ(result.value("difficultly", ""), "EASY");
        EXPECT_GT(result.value("battle_time", 0.0), 0.0);

        const engine::json saved = apptest::SavedRecord(run.dir);
        ASSERT_TRUE(saved.is_object()) << "the autosave after the battle";
        EXPECT_EQ(saved.value("MatchCount", 0), 4);
        EXPECT_EQ(saved.value("WinRecord", 0), won ? 1 : 0);
        EXPECT_EQ(saved.value("LostRecord", 0), won ? 0 : 1);
        EXPECT_EQ(saved.value("LastSelectFighters", engine::json()), engine::json({11})) << "Nyx fought";
    }
    // "win after 31.200 s of fight, HP left 412/980 against 0/900": result, time and HP.
    EXPECT_NE(runs[0].endings[0].find(" s of fight, HP left "), std::string::npos) << runs[0].endings[0];
    EXPECT_EQ(runs[0].endings, runs[1].endings);
}

TEST(BattleScripts, StoryMissionFromTheMapIsClearedTheSameWayTwiceAndSaved) {
    std::vector<Played> runs = PlayTwice("story.play", "obol-story");
    for (const Played& run : runs) {
        SCOPED_TRACE(run.dir);
        ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.output;
        ASSERT_EQ(run.endings.size(), 1u) << run.outcome.output;
        const std::string& e = run.endings[0];
        ASSERT_EQ(e.rfind("win ", 0), 0u) << "the script waits for the story-win popup: " << e;

        engine::json result = ResultEvent(run.dir, true);
        ASSERT_TRUE(result.is_object());
        EXPECT_EQ(result.value("mode", ""), "STORY");
        EXPECT_EQ(result.value("stage", -1), 0) << "the map's first mission";
        EXPECT_GT(result.value("battle_time", 0.0), 0.0);

        const engine::json saved = apptest::SavedRecord(run.dir);
        ASSERT_TRUE(saved.is_object()) << "the autosave after the battle";
        EXPECT_EQ(saved.value("MatchCount", 0), 4);
        EXPECT_EQ(saved.value("WinRecord", 0), 1);
        EXPECT_EQ(saved.value("StoryModeProgress", 0), 1) << "the first mission is cleared";
        const engine::json stars = saved.value("StoryModeCompleteRank", engine::json());
        ASSERT_TRUE(stars.is_array() && !stars.empty()) << saved.dump();
        EXPECT_EQ(stars[0].get<int>(), StarsFor(e)) << e;
        EXPECT_GT(saved.value("SoftCurrency", 0), 0) << "the first clear's reward";
    }
    EXPECT_EQ(runs[0].endings, runs[1].endings);
}

// A new player's first launch from an empty data folder: the guided battle step by step, the
// fight it leads into, and the main menu's two tutorials after it; the save marks them done.
TEST(BattleScripts, FirstLaunchPlaysTheGuidedBattleAndTheMenuTutorials) {
    const std::string dir = testsupport::Harness::MakeTempDir("obol-first-launch");
    apptest::Outcome r = apptest::PlayScript("first_launch.play", dir, 5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> e = apptest::BattleEndings(r.output);
    ASSERT_EQ(e.size(), 1u) << r.output;
    EXPECT_EQ(e[0].rfind("win ", 0), 0u) << "the script waits for the story-win popup: " << e[0];

    std::vector<std::string> steps;
    for (const engine::json& p : apptest::AnalyticsEvents(dir, "TUTORIAL_STEP"))
        steps.push_back(p.value("step", ""));
    EXPECT_EQ(steps, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(apptest::AnalyticsEvents(dir, "CASINO").size(), 1u) << "the wheel's free spin";

    const engine::json saved = apptest::SavedRecord(dir);
    ASSERT_TRUE(saved.is_object()) << "the save written on quitting";
    EXPECT_TRUE(saved.value("IsDoneTutorial", false));
    EXPECT_EQ(saved.value("TutorialStep", 0), 2) << "both menu tutorials done";
    EXPECT_EQ(saved.value("StoryModeProgress", 0), 1) << "the guided battle is the story's first mission";
}
