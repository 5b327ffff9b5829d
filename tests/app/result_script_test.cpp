// A battle left through its result popup by the game program itself, headless, from
// tests/scripts/result.play: a returning player's versus battle fought to a knock-out, the win
// popup's reward claimed, the battle left back to the fighter selection; the save written
// afterwards counts the battle and holds the reward.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ScriptedGame.h"

TEST(ResultScript, AWonBattleIsLeftThroughItsPopupAndCountedInTheSave) {
    const std::string dir = apptest::ReturningPlayerDir("obol-result");
    const engine::json before = apptest::SavedRecord(dir);
    ASSERT_TRUE(before.is_object());

    apptest::Outcome r = apptest::PlayScript("result.play", dir, 11);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> endings = apptest::BattleEndings(r.output);
    ASSERT_EQ(endings.size(), 1u) << r.output;
    EXPECT_EQ(endings[0].rfind("win ", 0), 0u) << endings[0];
    EXPECT_EQ(apptest::AnalyticsEvents(dir, "WIN").size(), 1u);
    EXPECT_TRUE(apptest::AnalyticsEvents(dir, "LOSE").empty());

    const engine::json after = apptest::SavedRecord(dir);
    ASSERT_TRUE(after.is_object()) << "the autosave after the battle";
    EXPECT_EQ(after.value("MatchCount", 0), before.value("MatchCount", 0) + 1);
    EXPECT_EQ(after.value("WinRecord", 0), before.value("WinRecord", 0) + 1);
    // The claim pays the versus win reward at EASY once: 100 obols on a balance of none.
    EXPECT_EQ(after.value("SoftCurrency", 0), before.value("SoftCurrency", 0) + 100);
}
