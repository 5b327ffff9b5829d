// The start-up wiring as the running game uses it: the battle reads the story map's mission,
// the HUD's pause button stops the fight, and the HUD's end of a survival run after the revive
// reads the controller.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/IBattleHud.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "fighters/BaseCharacter.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "game/stage/StoryBattle.h"
#include "menus/BattleMenu.h"
#include "menus/StoryModeMenu.h"
#include "tests/support/GameBoot.h"

using obol::BattleManager;
using obol::GameMode;

namespace {

struct WiringTest : ::testing::Test {
    testsupport::Harness h;

    void SetUp() override {
        ASSERT_TRUE(testsupport::BootGame(h));
        // The first launch's own battle comes in through the VS screen once its privacy notice
        // is accepted: it is the one used.
        ASSERT_TRUE(h.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu"); }, 120));
        ASSERT_TRUE(testsupport::AcceptThePrivacyNotice(h));
        ASSERT_TRUE(h.StepUntil([] { return BattleManager::IsInstanceValid(); }, 300));
    }
    void TearDown() override {
        testsupport::ResetGameProcessState();
        engine::Engine::Reset();
    }
    static BattleManager& Battle() { return BattleManager::I(); }
    static obol::BattleMenu* Hud() {
        return dynamic_cast<obol::BattleMenu*>(Corvid::CanvasManager::IsSpecificUIShown("BattleMenu"));
    }
    /// Runs frames until the fight has started (the banner played, the pause button shows).
    bool UntilFight() {
        return h.StepUntil([] { return BattleManager::IsInstanceValid() && Battle().FightStarted; }, 400);
    }
    /// Whether the screen was pushed: shown, or refused as missing in this build.
    bool Pushed(const std::string& id) {
        return Corvid::CanvasManager::IsSpecificUIShown(id) || h.log().Contains("'" + id + "'");
    }
};

TEST_F(WiringTest, TheStoryBattleReadsTheStoryMapsMission) {
    ASSERT_TRUE(obol::StoryModeMenu::CurrentMission.has_value());
    const obol::StoryModeMission* seen = obol::StoryMissionOrNull();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen, &*obol::StoryModeMenu::CurrentMission);

    // The stage of a story battle is the mission's, wrapped around the stage table.
    const int rows = obol::ConfigDataManager::configBattleMap->Count();
    obol::StoryModeMission mission = *seen;
    mission.MapId = rows + 1;
    obol::StoryModeMenu::SetNextMission(mission);
    obol::GameData::I().SetCurrentGameMode(GameMode::STORY);
    EXPECT_EQ(BattleManager::ChooseMapRow(rows), 1 % rows);

    obol::StoryModeMenu::CurrentMission.reset();
    EXPECT_EQ(obol::StoryMissionOrNull(), nullptr);
}

TEST_F(WiringTest, ThePauseButtonStopsBothFighters) {
    ASSERT_TRUE(UntilFight());
    obol::BaseCharacter* player = Battle().PlayerInfo->CurrentCharacter();
    obol::BaseCharacter* npc = Battle().NPCInfo->CurrentCharacter();
    ASSERT_TRUE(player && npc);
    obol::BattleMenu* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->PauseButton && hud->PauseButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(player->isPause() || npc->isPause());

    hud->PauseButton->Press();
    EXPECT_TRUE(player->isPause());
    EXPECT_TRUE(npc->isPause());
    EXPECT_TRUE(Pushed(obol::ScreenIds::UIPopupPause));
    // A paused fighter ignores its controls: an attack held for a second never starts.
    const obol::StateID before = player->stateID();
    engine::TouchControls::PressButton("ATK");
    h.Step(45);
    engine::TouchControls::ReleaseButton("ATK");
    EXPECT_EQ(player->stateID(), before);

    Battle().OnResume();
    EXPECT_FALSE(player->isPause() || npc->isPause());
}

TEST_F(WiringTest, ASurvivalLossAfterTheReviveWithDefeatsEndsOnTheWinPopup) {
    ASSERT_TRUE(UntilFight());
    obol::GameData::I().SetCurrentGameMode(GameMode::SURVIVAL);
    struct Case {
        bool reborned;
        int defeated;
        const char* popup;
    } cases[] = {
        // (A game without the result popups logs each missing one once: no popup repeats here.)
        {false, 2, obol::ScreenIds::UIPopupLose},
        {true, 2, obol::ScreenIds::UIPopupWin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup + std::to_string(c.reborned) + std::to_string(c.defeated));
        Battle().IsReborned = c.reborned;
        Battle().defeatNumber = c.defeated;
        EXPECT_EQ(obol::BattleHudHooks::IsReborned(), c.reborned);
        EXPECT_EQ(obol::BattleHudHooks::DefeatNumber(), c.defeated);
        h.log().Clear();
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        Hud()->ActEndFight(false);
        ASSERT_TRUE(h.StepUntil(
            [&] { return Pushed(obol::ScreenIds::UIPopupLose) || Pushed(obol::ScreenIds::UIPopupWin); },
            400));
        EXPECT_TRUE(Pushed(c.popup));
    }
}

TEST_F(WiringTest, WithoutABattleTheHooksAnswerNoBattle) {
    engine::SceneManager::UnloadSceneAsync(1);
    ASSERT_TRUE(h.StepUntil([] { return !BattleManager::IsInstanceValid(); }, 60));
    obol::BattleHudHooks::PauseBattle();
    EXPECT_FALSE(obol::BattleHudHooks::IsReborned());
    EXPECT_EQ(obol::BattleHudHooks::DefeatNumber(), 0);
}

}  // namespace
