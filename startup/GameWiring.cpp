// The composition root: the one place that knows every folder. At program start it installs
// the game's ports (GamePorts, which the lower folders call) with implementations over the
// services, the screens and the battle, and it owns the order of the save records. It also
// installs the hooks through which the battle reads the story map's mission and the HUD reaches
// the battle controller.
#include "battle/BattleManager.h"
#include "battle/IBattleHud.h"
#include "battle/TutorialManager.h"
#include "engine/core/Log.h"
#include "framework/Singleton.h"
#include "framework/save/SaveGameManager.h"
#include "game/GamePorts.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "game/stage/StoryBattle.h"
#include "game/tournament/TournamentManager.h"
#include "menus/CasinoMenu.h"
#include "menus/MainMenu.h"
#include "menus/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"
#include "services/TrackingManager.h"

namespace obol {

namespace {

class GameWiring final : public GamePorts {
  public:
    void TrackEvent(const std::string& name, const std::string& key, const std::string& value) override {
        TrackingManager::I().TrackEvent(name, key, value);
    }
    void EarnVirtualCurrency(const std::string& currency, int amount) override {
        TrackingManager::I().HostedEarnVirtualCurrency(currency, amount);
    }
    void SpendVirtualCurrency(const std::string& currency, int amount, const std::string& reason) override {
        TrackingManager::I().HostedSpendVirtualCurrency(currency, amount, reason);
    }
    void TutorialComplete() override { TrackingManager::I().HostedTutorialComplete(); }
    void TrackUnlockFighter(int fighterId, const std::string& reason,
                            const std::optional<std::string>& screen) override {
        GameTracking::TrackUnlockFighter(fighterId, reason, screen);
    }
    void TrackDailyMission(int missionId) override { GameTracking::TrackDailyMission(missionId); }
    void TrackDailyReward(int day) override { GameTracking::TrackDailyReward(day); }
    void TrackGameSession(int sessionNumber) override { GameTracking::TrackGameSession(sessionNumber); }

    void GrantRemoveAds() override { AdsManager::I().GrantRemoveAds(); }
    int64_t MaxTrialPerDay() override { return GameRemoteConfigSingleton::I().MaxTrialPerDay; }
    engine::Subscription SubscribeBannerChanged(std::function<void(bool)> listener) override {
        return AdsManager::EventOnBannerAdsChanged.Subscribe(std::move(listener));
    }

    // The save file stores the records in this order.
    void RegisterSaveRecords() override {
        AdsManager::I().RegisterSaveData();
        TournamentManager::I().RegisterSaveData();
        DailyTaskManager::I().RegisterSaveData();
        if (auto* tracking = dynamic_cast<GameTracking*>(&TrackingManager::I()))
            tracking->RegisterSaveData();
        else
            engine::Log::Error("[GameWiring] the tracking manager keeps no save record");
        GameData::I().RegisterSaveData();
    }
    bool BattleRunning() override { return BattleManager::IsInstanceValid(); }

    void ApplyCasinoRates(const std::vector<int>& rates) override { CasinoMenu::UpdatePercentage(rates); }
};

// The hooks ask for the controller at each call: it exists only while a battle scene does, and
// with none each hook answers as "no battle" (nothing paused, no revive used, nobody defeated).
void InstallBattleHooks() {
    CurrentStoryMission = []() -> const StoryModeMission* {
        return StoryModeMenu::CurrentMission ? &*StoryModeMenu::CurrentMission : nullptr;
    };
    BattleHudHooks::PauseBattle = [] {
        if (BattleManager* battle = BattleManager::instance()) battle->OnPause();
    };
    BattleHudHooks::IsReborned = [] {
        BattleManager* battle = BattleManager::instance();
        return battle && battle->IsReborned;
    };
    BattleHudHooks::DefeatNumber = [] {
        BattleManager* battle = BattleManager::instance();
        return battle ? battle->GetDefeatNumber() : 0;
    };
}

GameWiring sWiring;
[[maybe_unused]] const bool sInstalled = [] {
    GamePorts::Install(&sWiring);
    // The main menu starts its tutorials through the tutorial manager (installed as it wakes).
    TutorialManager::WireMenus = [] {
        MainMenu::Tutorials.OnTutorial = [] { return TutorialManager::instance() && TutorialManager::instance()->OnTutorial; };
        MainMenu::Tutorials.StartUITutorial = [](int step) {
            if (TutorialManager* m = TutorialManager::instance()) m->StartUITutorial(static_cast<eTutorialUIStep>(step));
        };
    };
    InstallBattleHooks();
    return true;
}();
// A test's fresh launch clears what tests set on the hooks and puts the game's own back.
CORVID_RUN_STATE("GameWiring battle hooks", &InstallBattleHooks);

}  // namespace

}  // namespace obol
