/*
 * Start opens the splash and asks for the config tables; their callback, OnTablesLoaded, does the
 * rest: it loads the save, schedules the main menu, chooses between the first-play routine and
 * closing the splash, applies the engine settings and starts autosaving. Two flags then steer the
 * interruption handlers: mInited marks start-up as done, and mSaveInInterrupt stops a pause and a
 * focus loss in the same interruption from saving twice. Routines and screens share their state
 * through gSession.
 */
#include "game/GameManager.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/GamePorts.h"
#include "game/data/GameData.h"

namespace obol {

using engine::Log;

OBOL_REGISTER_COMPONENT(GameManager)
void GameManager::DescribeFields(engine::ComponentType<GameManager>& t) { t.Ref("UICamera", &GameManager::UICamera); }

// The engine settings start-up changes, as a new launch has them.
CORVID_RUN_STATE("GameManager engine settings", [] {
    // SetupSystem multiplies the threshold in place, so without this reset a second run in the
    // same process would scale an already scaled value.
    engine::EventSystem::I().pixelDragThreshold = 10.0f;
    engine::Application::targetFrameRate = 60;
    engine::Application::vSyncCount = 1;
});

namespace {
// One step of start-up that must never stop the rest of it.
template <typename Fn>
void Guarded(const char* step, Fn&& fn) {
    // An exception is logged and swallowed here, so the caller goes on with its next step whatever
    // this one threw.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("[GameManager] {} failed: {}", step, e.what());
    } catch (...) {
        Log::Error("[GameManager] {} failed", step);
    }
}
}  // namespace

bool GameManager::CanShowInterstitial() { return GameData::I().GetMatchCount() > 1; }

// For example, 320 dpi gives 4, and 200 dpi gives 2.5, which rounds to 2.
int GameManager::DragThresholdFactor(float dpi) { return engine::Mathf::RoundToInt(dpi / 80.0f); }

int GameManager::RandomAILevel() {
    auto& data = GameData::I();
    GameDifficult difficulty = data.GetDifficulty(data.CurrentGameMode());
    if (!ConfigDataManager::configAI) {
        Log::Error("[GameManager] no AI table loaded; using AI profile 0");
        return 0;
    }
    auto profiles = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(difficulty));
    if (profiles.empty()) {
        Log::Error("[GameManager] the AI table has no profile of difficulty {}; using AI profile 0",
                   static_cast<int>(difficulty));
        return 0;
    }
    // The draw picks a position in the filtered list, but the result is that profile's own id,
    // which need not equal the position.
    return profiles[engine::Random::Range(0, static_cast<int>(profiles.size()))].id;
}

void GameManager::OnBannerChanged(bool show) {
    Corvid::CanvasManager::SetAdsBannerSize(false, show ? 70 : 0, Corvid::eUILayer::Popup);
}

// The subscribed callback captures this, so the subscription must end before the object does.
void GameManager::OnDestroy() { mBannerSubscription.Reset(); }

void GameManager::Start() {
    // Leaves exactly one element in each session vector; CRFirstPlay later writes index 0 and
    // relies on it.
    P1FighterID = {-1};
    P2FighterID = {-1};
    mFlashScreen = Corvid::CanvasManager::Init(GlobalInfo::UIDefaultPath, GlobalInfo::UIFirstMenu);
    ConfigDataManager::I().Init([this] { OnTablesLoaded(); });
}

void GameManager::OnTablesLoaded() {
    Guarded("subscribing to the banner event", [this] {
        mBannerSubscription = GamePorts::I().SubscribeBannerChanged([this](bool show) { OnBannerChanged(show); });
    });
    Guarded("registering the save records", [] { GamePorts::I().RegisterSaveRecords(); });
    // Runs after the records are registered, since the load fills what is registered by then.
    Guarded("loading the save file", [] { Corvid::SaveGameManager::I().Load(true, true); });
    // Scheduled outside the guards, so the menu still comes when the load has thrown.
    Invoke(&GameManager::PushMainMenu, kMainMenuDelay);
    Guarded("choosing the first screen", [this] {
        const auto& last = GameData::I().LastSelectFighter();
        // An empty list or a negative first entry means that no fighter was ever taken into
        // battle, which marks a first launch.
        if (last.empty() || last[0] < 0) {
            StartRoutine(CRFirstPlay());
        } else if (mFlashScreen) {
            mFlashScreen->Pop();
        }
    });
    SetupSystem();
    StartRoutine(CRAutoSave());
}

void GameManager::PushMainMenu() { Corvid::CanvasManager::Push(GlobalInfo::UIMenuMain); }

void GameManager::SetupSystem() {
    auto& events = engine::EventSystem::I();
    // With the starting threshold of 10, a 320 dpi screen gets 10 * 4 = 40 pixels.
    events.pixelDragThreshold *= static_cast<float>(DragThresholdFactor(engine::Device::Dpi()));
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = 45;
    // Set only after the load was attempted: until then, pausing or losing focus does not save, so
    // neither can write data that was never loaded over the player's file.
    mInited = true;
}

engine::Routine GameManager::CRFirstPlay() {
    // Judged when the menu shows and again once the notice is accepted: a save that has taken a
    // fighter into battle since the start (its data replaced or a battle begun meanwhile) is no
    // first launch, and its battle must not be replaced by the story's first one.
    auto foughtMeanwhile = [] {
        const auto& last = GameData::I().LastSelectFighter();
        if (last.empty() || last[0] < 0) return false;
        Log::Info("[GameManager] a fighter was taken into battle meanwhile: no first battle");
        return true;
    };
    co_await engine::WaitUntil([] { return gSession.HasVisitMainMenu; });
    if (foughtMeanwhile()) co_return;
    // The VS screen would close the notice (a menu push clears the popups), so the first battle
    // waits until the player has accepted it.
    Corvid::CanvasManager::Push(GlobalInfo::UIPopupPolicy);
    // Only the popup's presence among the open screens is tested, so closing it by any means ends
    // the wait.
    co_await engine::WaitWhile(
        [] { return Corvid::CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPolicy) != nullptr; });
    if (foughtMeanwhile()) co_return;
    const ConfigStoryMode* story = GlobalInfo::I().GetConfigStoryMode();
    if (!story || story->Data.empty()) {
        Log::Error("[GameManager] the story has no missions; the first battle cannot start");
        co_return;
    }
    const StoryModeMission& first = story->Data[0];
    // Mission, fighters and mode are all stored in the session before the push, so the pre-battle
    // screen can find them as it opens.
    gSession.battle.CurrentMission = first;
    P1FighterID[0] = kFirstBattleFighter;
    P2FighterID[0] = first.OpponentId();
    BattleSelection::SetMode(GameMode::STORY);
    Corvid::CanvasManager::Push(GlobalInfo::UIMenuPreBattle);
}

engine::Routine GameManager::CRAutoSave() {
    while (true) {
        co_await engine::WaitForSeconds(kAutoSaveInterval);
        // A save that falls due in a battle is put off, not skipped: due at 5 s with a battle
        // running until 40 s, it happens at about 40 s, and the next interval starts after it.
        co_await engine::WaitUntil([] { return gSession.HasVisitMainMenu && !GamePorts::I().BattleRunning(); });
        Corvid::SaveGameManager::I().Save(true, true, true);
    }
}

void GameManager::SaveForInterrupt() {
    // This flag makes the second of a paired pause and focus loss skip its save; resuming or
    // regaining focus clears it for the next interruption.
    mSaveInInterrupt = true;
    Corvid::SaveGameManager::I().Save(true, false, false);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (!mInited) return;
        if (!mSaveInInterrupt) SaveForInterrupt();
        // Recorded even when a preceding focus loss has already saved, because the time away is
        // measured from the pause.
        mLastInterruptTime = Corvid::Utility::GetCurrentTimeSecond();
        return;
    }
    mSaveInInterrupt = false;
    // The time starts at -1, so a resume without an earlier recorded pause counts no session. The
    // limit is strict: paused at 1000 s, a return at 1900 s continues the session and one at 1901
    // s starts a new one.
    if (mInited && gSession.HasVisitMainMenu && mLastInterruptTime > 0 &&
        Corvid::Utility::GetCurrentTimeSecond() - mLastInterruptTime > kNewSessionSeconds) {
        GameData::I().IncreaseCurrentSession();
        GamePorts::I().TrackGameSession(GameData::I().GetCurrentSessionNumber());
    }
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused) {
        mSaveInInterrupt = false;
        return;
    }
    // No time is recorded here, so losing focus without a pause does not start the measure of a
    // new session.
    if (mInited && !mSaveInInterrupt) SaveForInterrupt();
}

void GameManager::OnApplicationQuit() {
    if (!mSaveInInterrupt) SaveForInterrupt();
}

}  // namespace obol
