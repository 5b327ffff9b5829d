#pragma once
// GameManager: brings the game up and keeps the saved data safe while it runs.
//
// Start-up (Start of the menu scene): splash "FlashScreen" -> the four config tables -> the save
// records registered in the save file's order ("ads", "tournament", "dailytask", "tracking",
// "SaveGameData") -> one load -> "MainMenu" 0.5 s later -> the first-launch battle or closing the
// splash -> frame rate 45 without vsync, drag threshold scaled by the screen density -> autosave.
// Pausing, losing focus and quitting save the main file once per interruption, without backup.
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "game/data/BattleSelection.h"

namespace Corvid {
class BaseUIMenu;
}

namespace obol {

class GameManager : public Corvid::SingletonComponent<GameManager> {
    OBOL_COMPONENT(GameManager)
public:
    /// Seconds away after which a return counts as a new game session.
    static constexpr double kNewSessionSeconds = 900.0;
    static constexpr float kMainMenuDelay = 0.5f;
    static constexpr float kAutoSaveInterval = 5.0f;
    static constexpr int kFirstBattleFighter = 16;

    /// Camera of the UI canvas, put back on the canvas when a battle is left.
    engine::Ref<engine::Component> UICamera;
    /// The player's fighter and the coming opponent (one element each, -1 at start): the
    /// battle selection's fields under their usual names.
    static constexpr std::vector<int>& P1FighterID = gSession.battle.P1FighterID;
    static constexpr std::vector<int>& P2FighterID = gSession.battle.P2FighterID;

    /// No interstitial until the second counted battle (match count above 1).
    static bool CanShowInterstitial();
    /// The id of an AI profile of the current mode's difficulty, drawn uniformly. It reads the
    /// saved difficulty and the AI table only, so it needs no game manager in the scene.
    static int RandomAILevel();
    /// The ads manager's banner event: keeps a 70-unit band at the bottom of the Popup layer.
    void OnBannerChanged(bool show);
    void CheckNotificationReturn() {}
    /// The integer factor applied to the UI drag threshold: dpi / 80 rounded, halves to even.
    static int DragThresholdFactor(float dpi);

    bool inited() const { return mInited; }
    bool saveInInterrupt() const { return mSaveInInterrupt; }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnTablesLoaded();
    void PushMainMenu();
    void SetupSystem();
    void SaveForInterrupt();
    /// The first launch: once the main menu shows (and if still no fighter was ever taken into
    /// battle), the policy popup, and once the player has accepted it the story's first battle
    /// through the VS screen.
    engine::Routine CRFirstPlay();
    engine::Routine CRAutoSave();

    bool mInited = false;
    bool mSaveInInterrupt = false;
    double mLastInterruptTime = -1;
    engine::Ref<Corvid::BaseUIMenu> mFlashScreen;
    engine::Subscription mBannerSubscription;
};

}  // namespace obol
