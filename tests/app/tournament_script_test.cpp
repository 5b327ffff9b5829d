// A whole tournament played by the game program itself, headless, from
// tests/scripts/tournament.play: a returning player enters with Osric and plays the four rounds
// through the ladder, the booster popup and the VS screen; the script waits for the ladder's Next
// after each won match and for its Claim after the final, so the bracket has advanced each time.
// The claim pays the tournament's reward once and ends the tournament in the save.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ScriptedGame.h"
#include "tests/support/Harness.h"

namespace {

/// The tournament's reward at EASY from the game's own mode table.
engine::json EasyReward() {
    std::ifstream in(testsupport::Harness::SourceDir() + "/assets/DataTable/ConfigGameMode/TOURNAMENT.json");
    engine::json mode = engine::json::parse(in, nullptr, false);
    if (!mode.is_object() || !mode.contains("Rewards") || mode["Rewards"].empty()) return nullptr;
    return mode["Rewards"][0];
}

}  // namespace

TEST(TournamentScript, FourWonRoundsAndTheClaimPayOnce) {
    const engine::json reward = EasyReward();
    ASSERT_TRUE(reward.is_object());
    ASSERT_EQ(reward.value("_Type", -1), 0) << "the EASY prize is obols";

    const std::string dir = apptest::ReturningPlayerDir("obol-tournament");
    apptest::Outcome r = apptest::PlayScript("tournament.play", dir, 12);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> endings = apptest::BattleEndings(r.output);
    ASSERT_EQ(endings.size(), 4u) << r.output;
    for (const std::string& e : endings) EXPECT_EQ(e.rfind("win ", 0), 0u) << e;

    std::vector<engine::json> wins = apptest::AnalyticsEvents(dir, "WIN");
    ASSERT_EQ(wins.size(), 4u);
    for (const engine::json& w : wins) {
        EXPECT_EQ(w.value("mode", ""), "TOURNAMENT");
        EXPECT_GT(w.value("battle_time", 0.0), 0.0);
    }
    EXPECT_TRUE(apptest::AnalyticsEvents(dir, "LOSE").empty());

    const engine::json saved = apptest::SavedRecord(dir);
    ASSERT_TRUE(saved.is_object()) << "the autosave after the claim";
    EXPECT_EQ(saved.value("MatchCount", 0), 3 + 4);
    EXPECT_EQ(saved.value("WinRecord", 0), 4);
    // A won tournament match pays nothing of its own: the balance is the prize, paid once.
    EXPECT_EQ(saved.value("SoftCurrency", 0), reward.value("_Amount", -1));
    EXPECT_EQ(saved.value("HardCurrency", 0), 0);

    const engine::json tournament = apptest::SavedRecord(dir, "tournament");
    ASSERT_TRUE(tournament.is_object());
    EXPECT_EQ(tournament.value("PlayerFighterIds", engine::json()), engine::json::array())
        << "the tournament is over";
    EXPECT_EQ(tournament.value("CurrentRound", -1), 4) << "the final was decided";
    EXPECT_EQ(tournament.value("PlayerOutRound", 0), -1) << "the player was never knocked out";
}
