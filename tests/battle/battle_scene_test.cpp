// The battle scene brings the battle controller and its two mirror-match markers; the first
// launch's battle starts with nothing of the menus left over the stage.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "framework/ui/CanvasManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"

TEST(BattleScene, HoldsTheControllerWithBothIndicatorsHidden) {
    testsupport::Harness h;
    EXPECT_FALSE(obol::BattleManager::IsInstanceValid());
    ASSERT_TRUE(h.LoadScene(1));
    h.Step();
    ASSERT_TRUE(obol::BattleManager::IsInstanceValid());
    obol::BattleManager* m = &obol::BattleManager::I();
    ASSERT_TRUE(m->P1Indicator.get() && m->P2Indicator.get());
    EXPECT_NE(m->P1Indicator.get(), m->P2Indicator.get());
    EXPECT_FALSE(m->P1Indicator->gameObject()->activeSelf());
    EXPECT_FALSE(m->P2Indicator->gameObject()->activeSelf());
    EXPECT_EQ(h.log().Count("[Template]"), 0);
}

TEST(BattleScene, TheFirstLaunchsSplashClosesWhenItsBattleTakesOver) {
    testsupport::Harness h;
    ASSERT_TRUE(testsupport::BootGame(h));
    auto shown = [](const char* id) { return Corvid::CanvasManager::IsSpecificUIShown(id) != nullptr; };
    // A first launch goes from the main menu, its privacy notice accepted, to the VS screen with
    // the splash still open under it.
    ASSERT_TRUE(h.StepUntil([&] { return shown("MainMenu"); }, 120));
    ASSERT_TRUE(testsupport::AcceptThePrivacyNotice(h));
    ASSERT_TRUE(h.StepUntil([&] { return shown("PreBattle"); }, 5));
    EXPECT_TRUE(shown("FlashScreen"));
    ASSERT_TRUE(h.StepUntil(
        [] { return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted; }, 400));
    EXPECT_FALSE(shown("FlashScreen"));
    EXPECT_TRUE(shown("BattleMenu"));
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}
