/*
 * Takes the player out of a battle in one routine hosted by the game manager, and holds the small
 * helpers the battle screens share. Start checks the flag and the host, sets the flag, disables
 * the popup's buttons and hands everything to CRUnloadBattleScene. That routine reports the result
 * and deals with the interstitial while the battle still exists, waits for the scene to unload,
 * and then swaps the screens. A second piece of shared state is the remembered touch panel, which
 * lets BattlePopup bring back what it hid.
 */
#include "menus/BattleLeave.h"

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/ui/Button.h"
#include "framework/TimeScale.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/BattleMenu.h"
#include "menus/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"

namespace obol {

namespace {

constexpr float kLoseEffectSeconds = 2.5f;
constexpr int kBattleScene = 1;

/// Clears a leave flag when the routine ends, also when it is stopped on the way.
struct GuardReset {
    // Held by reference, so the flag has to outlive the routine; a flag stored in the popup itself
    // could be gone by the time it is cleared.
    bool& guard;
    ~GuardReset() { guard = false; }
};

void ShowBanner() {
    GameRemoteConfig* config = GameRemoteConfigSingleton::instance();
    // A config that is absent does not block the banner; one that exists and has the feature off
    // does.
    if (config && !config->BannerAdsFeature()) return;
    if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner();
}

void TrackResult(LeaveFrom from) {
    const GameMode mode = GameData::I().CurrentGameMode();
    // Has to be read before the battle scene is unloaded; without a battle manager the time is
    // reported as 0.
    const float time = BattleManager::IsInstanceValid() ? BattleManager::I().FightTime() : 0.0f;
    const GameDifficult difficulty = GameData::I().GetDifficulty(mode);
    const int stage = BattleLeave::ResultStage();
    switch (from) {
        case LeaveFrom::Pause:
            GameTracking::TrackExitMode(mode, time, difficulty, stage);
            break;
        case LeaveFrom::Lose:
            GameTracking::TrackLoseMode(mode, time, difficulty, stage);
            break;
        // Covers both Win and StoryWin; the mode and stage passed along tell them apart.
        default:
            GameTracking::TrackWinMode(mode, time, difficulty, stage);
            break;
    }
}

void CloseScreensAndPush(LeaveFrom from, const std::string& menu,
                         const engine::Ref<Corvid::BaseUIMenu>& popup) {
    using Corvid::CanvasManager;
    using Corvid::eUILayer;
    // The pause road empties the popup layer as well, while the other roads close the popup they
    // were given and then the Menu layer. The lose road pushes the menu before asking for the
    // banner; the others ask for the banner first.
    switch (from) {
        case LeaveFrom::Pause:
            CanvasManager::PopAllLayer(eUILayer::Menu);
            CanvasManager::PopAllLayer(eUILayer::Popup);
            ShowBanner();
            CanvasManager::Push(menu);
            break;
        case LeaveFrom::Lose:
            // The HUD closes with the popup, as on the win paths, so the battle music ends.
            CanvasManager::PopSelf(popup.get());
            CanvasManager::PopAllLayer(eUILayer::Menu);
            CanvasManager::Push(menu);
            ShowBanner();
            break;
        case LeaveFrom::Win:
        case LeaveFrom::StoryWin:
            CanvasManager::PopSelf(popup.get());
            CanvasManager::PopAllLayer(eUILayer::Menu);
            ShowBanner();
            CanvasManager::Push(menu);
            break;
    }
    // The menus are drawn with the UI camera again on every road out of a battle.
    if (GameManager* gm = GameManager::instance()) CanvasManager::SetRenderCamera(gm->UICamera.get());
}

// The menu name, popup reference and after are taken by value because the routine outlives the
// call that started it; the guard is the one parameter that refers back to the caller.
engine::Routine CRUnloadBattleScene(LeaveFrom from, std::string menu, bool& guard,
                                    engine::Ref<Corvid::BaseUIMenu> popup, bool videoWatched,
                                    std::function<void()> after) {
    GuardReset reset{guard};
    if (from == LeaveFrom::Lose) {
        if (BattleMenu* hud = BattleLeave::Hud()) hud->PlayLoseEffect();
        // A fixed wait, not tied to the banner's own routine, so the leave goes on even when there
        // is no HUD to play it.
        co_await engine::WaitForSeconds(kLoseEffectSeconds);
    }
    TrackResult(from);
    const bool winScreen = from == LeaveFrom::Win || from == LeaveFrom::StoryWin;
    // A watched video spares the player the interstitial on the two win roads alone: a win with
    // videoWatched skips it, a loss with videoWatched does not.
    if (GameManager::CanShowInterstitial() && !(winScreen && videoWatched))
        if (AdsManager* ads = AdsManager::instance())
            ads->ShowInterstitial(nullptr, BattleLeave::ScreenId(from));
    if (from == LeaveFrom::Pause) {
        Corvid::TimeScale::Release(popup.get());
        Corvid::TimeScale::Restore();
    }

    std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(kBattleScene);
    // The lambda can refer to unload because the local lives in the coroutine's frame across the
    // wait. The screens are swapped after this point, so the return menu is not pushed while the
    // battle scene is still loaded.
    co_await engine::WaitUntil([&unload] { return unload->isDone; });
    if (engine::Scene* menuScene = engine::SceneManager::GetSceneAt(0))
        engine::SceneManager::SetActiveScene(menuScene);

    CloseScreensAndPush(from, menu, popup);
    GameData::I().ResetCurrentBooster();
    if (after) after();
}

}  // namespace

const char* BattleLeave::ScreenId(LeaveFrom from) {
    switch (from) {
        case LeaveFrom::Pause:
            return ScreenIds::UIPopupPause;
        case LeaveFrom::Lose:
            return ScreenIds::UIPopupLose;
        case LeaveFrom::Win:
            return ScreenIds::UIPopupWin;
        case LeaveFrom::StoryWin:
            return ScreenIds::UIPopupWinStory;
    }
    return ScreenIds::UIPopupPause;
}

bool BattleLeave::Start(LeaveFrom from, std::string menu, bool& guard, Corvid::BaseUIMenu* popup,
                        bool videoWatched, std::function<void()> after) {
    if (guard) return false;
    GameManager* host = GameManager::instance();
    // Checked before the flag is set: a refused start must leave the flag clear and the buttons
    // enabled, or the screen could not be left at all.
    if (!host || !host->gameObject()->activeInHierarchy()) {
        engine::Log::Error("[BattleLeave] no game manager to leave the battle from {}", ScreenId(from));
        return false;
    }
    // Set before the routine starts, because the routine's end is what clears it; setting it
    // afterwards could leave it stuck.
    guard = true;
    SetButtonsEnabled(popup, false);
    host->StartRoutine(CRUnloadBattleScene(from, std::move(menu), guard,
                                           engine::Ref<Corvid::BaseUIMenu>(popup), videoWatched,
                                           std::move(after)));
    return true;
}

int BattleLeave::ResultStage() {
    // Story mode without a current mission also gives -1, which keeps the dereference below from
    // meeting null.
    if (GameData::I().CurrentGameMode() != GameMode::STORY || !StoryModeMenu::CurrentMission) return -1;
    return StoryModeMenu::CurrentMission->MissionID;
}

void BattleLeave::SetButtonsEnabled(Corvid::BaseUIMenu* screen, bool enabled) {
    if (!screen) return;
    for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>(true))
        b->SetInteractable(enabled);
}

void BattleLeave::SetTouchControlsShown(bool shown) {
    // The panel hidden last is remembered: the HUD may have closed (and be kept for the next
    // battle) by the time the popup over it closes.
    static engine::Ref<engine::GameObject> sHidden;
    if (shown) {
        if (engine::GameObject* panel = sHidden.get()) panel->SetActive(true);
        sHidden = nullptr;
        return;
    }
    BattleMenu* hud = Hud();
    auto* panel = hud ? hud->gameObject()->GetComponentInChildren<engine::TouchControlsPanel>(true) : nullptr;
    // With no panel to hide, sHidden keeps its earlier value, so a later show still wakes the
    // panel hidden before.
    if (!panel) return;
    panel->gameObject()->SetActive(false);
    sHidden = panel->gameObject();
}

void BattlePopup::OnEnable() {
    BattleLeave::SetTouchControlsShown(false);
}

void BattlePopup::OnDisable() {
    // Closed, not destroyed with the rest of the UI (then nothing may be woken).
    if (!gameObject()->activeSelf()) BattleLeave::SetTouchControlsShown(true);
}

// The cast gives null both when the battle screen is not open and when the screen found is of
// another type, so callers have a single check to make.
BattleMenu* BattleLeave::Hud() {
    return dynamic_cast<BattleMenu*>(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuBattle));
}

}  // namespace obol
