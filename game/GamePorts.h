#pragma once
// GamePorts: what the game data, the daily missions and start-up need of the folders above them
// (analytics, ads, remote configuration, the lucky wheel, the battle), as one interface. The
// composition root (startup/GameWiring.cpp) installs the implementation at program start; until
// then, and in a build without it, every call is a logged no-op. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace obol {

class GamePorts {
  public:
    virtual ~GamePorts() = default;

    // ---- analytics ----
    virtual void TrackEvent(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void EarnVirtualCurrency(const std::string& currency, int amount) = 0;
    virtual void SpendVirtualCurrency(const std::string& currency, int amount, const std::string& reason) = 0;
    virtual void TutorialComplete() = 0;
    virtual void TrackUnlockFighter(int fighterId, const std::string& reason,
                                    const std::optional<std::string>& screen) = 0;
    virtual void TrackDailyMission(int missionId) = 0;
    virtual void TrackDailyReward(int day) = 0;
    virtual void TrackGameSession(int sessionNumber) = 0;

    // ---- ads and remote configuration ----
    virtual void GrantRemoveAds() = 0;
    /// The remote daily limit of free trials.
    virtual int64_t MaxTrialPerDay() = 0;
    /// The ads manager's banner notice (shown or hidden).
    virtual engine::Subscription SubscribeBannerChanged(std::function<void(bool)> listener) = 0;

    // ---- start-up ----
    /// Registers every save record with the save manager, in the save file's order.
    virtual void RegisterSaveRecords() = 0;
    /// True while a battle controller exists.
    virtual bool BattleRunning() = 0;

    // ---- screens the services reach ----
    /// Writes the remote chances into the lucky wheel's starting table.
    virtual void ApplyCasinoRates(const std::vector<int>& rates) = 0;

    /// The installed implementation (a logging no-op before one is installed).
    static GamePorts& I();
    /// Installs the implementation; the composition root's lives for the whole run.
    static void Install(GamePorts* ports);
};

}  // namespace obol
