// A fight in the real battle scene drawn offscreen at 1280x720 and at a wide phone's 2400x1080:
// the first launch's battle, entered through the VS screen, a second into the fight with the
// player attacking; and a returning player's versus battle a few seconds in, with both fighters
// trading blows. The pictures go to build/<preset>/screens/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <cmath>

#include "battle/BattleManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "engine/input/TouchControls.h"
#include "framework/ui/CanvasManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/OffscreenWindow.h"

using namespace testsupport;

namespace {

// Drives two real fights through the menus with simulated touch controls and saves pictures on the
// way. Both roads boot to the main menu in an offscreen window, reach the battle through the VS
// screen and wait until the fight has started before pressing anything. The first launch's road
// accepts the privacy notice and plays a fixed button pattern; the versus road writes the saved
// data and the fighter choice itself, then steers the player toward the enemy. Each road ends by
// resetting the game's state and the engine, which outlive the harness.
void ShootBattle(int w, int h) {
    Harness harness;
    auto window = BootToTheMainMenuInWindow(harness, w, h);
    ASSERT_TRUE(window);
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";

    ASSERT_TRUE(AcceptThePrivacyNotice(harness));
    ASSERT_TRUE(harness.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("PreBattle"); }, 5));
    harness.Step(2);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_vs" + suffix));
    ASSERT_TRUE(harness.StepUntil(
        [] { return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted; }, 400));
    // Dropping the lines logged while booting limits the template check below to what the fight
    // itself logs.
    harness.log().Clear();
    for (int i = 0; i < 60; ++i) {
        // The button is down for one frame in six, so each press is followed by a release and
        // counts as a new one: 10 presses in 60 frames. KI is pressed once, in frame 20.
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

void ShootVersus(int w, int h) {
    Harness harness;
    auto window = BootToTheMainMenuInWindow(harness, w, h);
    ASSERT_TRUE(window);
    ASSERT_TRUE(StayOnTheMenus(harness));
    obol::GameData& data = obol::GameData::I();
    // With the tutorial marked as done and a fighter already chosen, the data is that of a
    // returning player. The mode and both fighter lists are set before the VS screen is pushed, as
    // it leads straight into the battle.
    data.SetIsDoneTutorial(true);
    data.SetLastSelectFighter({16});
    data.StartBattle();
    data.SetCurrentGameMode(obol::GameMode::VERSUS);
    obol::GameManager::P1FighterID = {16};
    obol::GameManager::P2FighterID = {0};
    Corvid::CanvasManager::Push("PreBattle");
    ASSERT_TRUE(harness.StepUntil(
        [] { return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted; }, 400));
    obol::BaseCharacter* player = obol::BattleManager::I().PlayerInfo->CurrentCharacter();
    obol::BaseCharacter* npc = obol::BattleManager::I().NPCInfo->CurrentCharacter();
    ASSERT_TRUE(player && npc);
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    // The player closes in and attacks, with a KI blast now and then; the AI fights back.
    for (int i = 0; i < 200; ++i) {
        // The distance is taken anew each frame because both fighters move. Within 30 units on
        // both axes the player stops and attacks; otherwise it walks toward the enemy's side.
        const engine::Vec3 d = npc->transform()->position() - player->transform()->position();
        const bool near = std::abs(d.x) < 30 && std::abs(d.y) < 30;
        engine::TouchControls::SetAxis("Horizontal", near ? 0.0f : (d.x > 0 ? 1.0f : -1.0f));
        engine::TouchControls::SetButton("ATK", near && i % 6 == 0);
        // Pressed in frames 30, 90 and 150, whether or not the enemy is near.
        engine::TouchControls::SetButton("KI", i % 60 == 30);
        harness.Step();
        if (i == 120) {
            EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_versus_a" + suffix));
        }
    }
    engine::TouchControls::SetAxis("Horizontal", 0);
    engine::TouchControls::SetButton("ATK", false);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_versus_b" + suffix));
    // The sum falls below the full total as soon as either fighter has lost health, so it does not
    // matter who landed the blow.
    EXPECT_LT(player->HP() + npc->HP(), player->maxHP + npc->maxHP) << "nobody was hit";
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

TEST(BattleScreenshots, VersusAt1280x720) {
    ShootVersus(1280, 720);
}

TEST(BattleScreenshots, VersusAt2400x1080) {
    ShootVersus(2400, 1080);
}
