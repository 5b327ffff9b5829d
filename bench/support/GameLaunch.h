#pragma once
// A first launch of the game as a player sees it: a fresh data folder, every cache empty, scene
// 0 loaded and frames stepped on the fixed 1/45 s clock until the main menu shows. Ending the
// launch shuts the SDK stand-ins down before their data folder is removed.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/BattleManager.h"
#include "battle/TutorialManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/render/Typesetter.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "fighters/BaseCharacter.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"
#include "menus/PolicyPopup.h"
#include "menus/PreBattle.h"

namespace benchlaunch {

class FirstLaunch {
  public:
    /// Points the game at a new, empty data folder and the source tree's assets, and empties
    /// the caches a fresh process would not have. The platform must already be installed.
    FirstLaunch() {
        static int serial = 0;
        mDir = std::filesystem::temp_directory_path() /
               ("obol-bench-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(mDir);
        engine::Engine::Reset();
        auto& o = engine::Application::options();
        o = engine::LaunchOptions{};
        o.dataDir = mDir;
        o.deviceId = "bench-device";
        engine::Device::ResetCache();
        engine::Resources::SetRoot(std::string(OBOL_SOURCE_DIR) + "/assets");
        Corvid::SaveGameManager::I().Reset();
        obol::ConfigDataManager::ResetForTests();
        engine::Resources::ClearCache();
        engine::Typesetter::ClearCache();
        obol::MainMenu::HasVisitMainMenu = false;
    }
    ~FirstLaunch() {
        engine::Engine::Reset();
        engine::sdk::Sdk::Shutdown();  // no stand-in may still write into the folder
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    FirstLaunch(const FirstLaunch&) = delete;
    FirstLaunch& operator=(const FirstLaunch&) = delete;

    /// Loads scene 0 and steps frames until the main menu shows; false when it never did.
    bool ToMainMenu(int maxFrames = 200) {
        if (!engine::SceneManager::LoadScene(0)) return false;
        for (int i = 0; i < maxFrames; ++i) {
            if (Corvid::CanvasManager::IsSpecificUIShown("MainMenu")) return true;
            engine::Engine::Frame(1.0 / 45.0);
        }
        return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr;
    }
    /// A first launch shows its privacy notice over the main menu and, once it is accepted, goes
    /// on into the story's first battle through the VS screen. Accepts the notice and closes
    /// that screen as it shows, which calls its battle off; false when the menu is not the screen
    /// left, or a battle scene (loaded or loading) or a battle controller is.
    bool StayOnTheMenus() {
        auto notice = [] {
            return dynamic_cast<obol::PolicyPopup*>(
                Corvid::CanvasManager::IsSpecificUIShown(obol::ScreenIds::UIPopupPolicy));
        };
        for (int i = 0; i < 5 && !notice(); ++i) Step(1);
        if (obol::PolicyPopup* popup = notice(); popup && popup->ButtonOk) popup->ButtonOk->Press();
        auto vsScreen = [] {
            return Corvid::CanvasManager::IsSpecificUIShown(obol::ScreenIds::UIMenuPreBattle);
        };
        for (int i = 0; i < 5 && !vsScreen(); ++i) Step(1);
        if (auto* vs = vsScreen()) vs->Pop();
        Step(1);  // a battle scene that had already arrived goes at the next scene step
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            if (engine::SceneManager::GetSceneAt(i)->buildIndex() == obol::PreBattleMenu::kBattleScene)
                return false;
        return !obol::BattleManager::instance() && !vsScreen() &&
               Corvid::CanvasManager::IsSpecificUIShown("MainMenu");
    }
    /// Steps n frames of 1/45 s.
    static void Step(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0 / 45.0);
    }

  private:
    std::string mDir;
};

/// A versus fight under way, or why there is none.
struct ToughFight {
    obol::BattleManager* battle = nullptr;
    obol::BaseCharacter* player = nullptr;
    obol::BaseCharacter* npc = nullptr;
    const char* error = nullptr;  ///< set when there is no fight to measure
};

/// Starts a versus fight the way the menus do, for a player whose tutorial is behind them: the
/// mode and the fighter ids are set (`opponent` -1 lets the VS screen draw one), the fighter
/// selection is pushed first when `fromTheSelection`, then the VS screen, which loads the battle
/// scene and hands over. Steps frames until the fight has begun, then gives both fighters `hp`
/// so that nobody falls while frames are timed.
inline ToughFight EnterToughVersusFight(int player, int opponent, int hp, bool fromTheSelection) {
    obol::GameData::I().SetCurrentGameMode(obol::GameMode::VERSUS);
    if (fromTheSelection) Corvid::CanvasManager::Push(obol::ScreenIds::UIMenuChooseFighter);
    obol::GameManager::P1FighterID = {player};
    obol::GameManager::P2FighterID = {opponent};
    Corvid::CanvasManager::Push(obol::ScreenIds::UIMenuPreBattle);
    auto fighting = [] {
        return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted;
    };
    for (int i = 0; i < 600 && !fighting(); ++i) FirstLaunch::Step(1);
    ToughFight fight;
    if (!fighting()) {
        fight.error = "the versus fight never started";
        return fight;
    }
    if (obol::TutorialManager* tutorial = obol::TutorialManager::instance();
        tutorial && tutorial->OnTutorial) {
        fight.error = "a tutorial runs in the versus fight";
        return fight;
    }
    fight.battle = &obol::BattleManager::I();
    fight.player = fight.battle->PlayerInfo->CurrentCharacter();
    fight.npc = fight.battle->NPCInfo->CurrentCharacter();
    if (!fight.player || !fight.npc) {
        fight.error = "a side has no fighter";
        return fight;
    }
    for (obol::BaseCharacter* c : {fight.player, fight.npc}) {
        c->maxHP = hp;
        c->SetHP(hp);
    }
    return fight;
}

}  // namespace benchlaunch
