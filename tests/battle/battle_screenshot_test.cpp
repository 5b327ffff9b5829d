// A fight in the real battle scene drawn offscreen at 1280x720 and at a wide phone's 2400x1080:
// the first launch's battle, entered through the VS screen, a second into the fight with the
// player attacking. The pictures (VS screen and fight) go to build/<preset>/screens/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleManager.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/CanvasManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/OffscreenWindow.h"

using namespace testsupport;

namespace {

void ShootBattle(int w, int h) {
    Harness harness;
    auto window = OpenOffscreenWindow(w, h);
    ASSERT_TRUE(window->ok()) << "offscreen SDL window unavailable";
    engine::Canvas::ClearScreenSize();
    ASSERT_TRUE(BootGame(harness));
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";

    ASSERT_TRUE(harness.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("PreBattle"); }, 300));
    harness.Step(2);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_vs" + suffix));
    ASSERT_TRUE(harness.StepUntil(
        [] { return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted; }, 400));
    harness.log().Clear();
    for (int i = 0; i < 60; ++i) {
        engine::TouchControls::SetButton("ATK", i % 6 == 0);
        engine::TouchControls::SetButton("KI", i == 20);
        harness.Step();
    }
    engine::TouchControls::SetButton("ATK", false);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_fight" + suffix));
    for (const auto& line : harness.log().Lines())
        EXPECT_EQ(line.find("[Template]"), std::string::npos) << line;
    ResetGameProcessState();
    engine::Engine::Reset();
}

TEST(BattleScreenshots, FightAt1280x720) {
    ShootBattle(1280, 720);
}

TEST(BattleScreenshots, FightAt2400x1080) {
    ShootBattle(2400, 1080);
}

}  // namespace
