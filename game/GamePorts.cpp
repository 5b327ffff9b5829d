/*
 * Hands callers the installed GamePorts object, or a shared fallback while there is none. Install
 * stores a pointer that I() reads afresh on each call, so a new object takes effect at the next
 * I(), while a reference kept from earlier still leads to the old one. The pointer is not owned
 * here: the installed object must outlive its use.
 */
#include "game/GamePorts.h"

#include "engine/core/Log.h"

namespace obol {

namespace {

// Stands in until the composition root installs the real ports: nothing happens, once logged.
class UnwiredPorts final : public GamePorts {
    // One flag serves all ports, so only the first call that gets here is logged, under its own
    // name; later ones stay silent.
    void Missing(const char* what) {
        if (!mLogged) engine::Log::Error("[GamePorts] nothing is wired for {} (and the other ports)", what);
        mLogged = true;
    }
    void TrackEvent(const std::string&, const std::string&, const std::string&) override {
        Missing("TrackEvent");
    }
    void EarnVirtualCurrency(const std::string&, int) override { Missing("EarnVirtualCurrency"); }
    void SpendVirtualCurrency(const std::string&, int, const std::string&) override {
        Missing("SpendVirtualCurrency");
    }
    void TutorialComplete() override { Missing("TutorialComplete"); }
    void TrackUnlockFighter(int, const std::string&, const std::optional<std::string>&) override {
        Missing("TrackUnlockFighter");
    }
    void TrackDailyMission(int) override { Missing("TrackDailyMission"); }
    void TrackDailyReward(int) override { Missing("TrackDailyReward"); }
    void TrackGameSession(int) override { Missing("TrackGameSession"); }
    void GrantRemoveAds() override { Missing("GrantRemoveAds"); }
    int64_t MaxTrialPerDay() override {
        Missing("MaxTrialPerDay");
        return 1;
    }
    engine::Subscription SubscribeBannerChanged(std::function<void(bool)>) override {
        Missing("SubscribeBannerChanged");
        return {};
    }
    void RegisterSaveRecords() override { Missing("RegisterSaveRecords"); }
    // Answers without logging, so asking does not use up the single error message.
    bool BattleRunning() override { return false; }
    void ApplyCasinoRates(const std::vector<int>&) override { Missing("ApplyCasinoRates"); }

    bool mLogged = false;
};

// A function-local static is set up on first use, so Install also works from another file's static
// initialiser.
GamePorts*& Installed() {
    static GamePorts* installed = nullptr;
    return installed;
}

}  // namespace

GamePorts& GamePorts::I() {
    if (GamePorts* p = Installed()) return *p;
    static UnwiredPorts unwired;
    return unwired;
}

void GamePorts::Install(GamePorts* ports) {
    // Passing null brings the logging fallback back.
    Installed() = ports;
}

}  // namespace obol
