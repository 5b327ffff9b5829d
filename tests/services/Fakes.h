/*
 * Fakes of the hosted, attribution and ad SDKs that tests script and inspect, plus the environment
 * that installs them. Calls from the code under test are recorded, under a mutex or in atomics,
 * and produce no outcome by themselves, except the dependency check, which completes at once
 * unless held. A test supplies the other outcomes through CompleteFetch, SendToken and Emit, which
 * post to the fake's worker thread and flush it. A handler that passes its work to the main-thread
 * dispatcher also needs an engine frame after that. ServiceEnv must exist before the components
 * under test are created, and its destructor resets the engine before it uninstalls the fakes.
 */
#pragma once
// Test doubles of the three SDKs. Their notices and completions are delivered on a worker
// thread of their own, like the real SDKs', so the dispatcher hand-over is really exercised.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkThread.h"
#include "engine/sdk/Settings.h"
#include "framework/MainThreadDispatcher.h"
#include "services/HostedInstance.h"
#include "services/HostedMessaging.h"
#include "tests/support/Harness.h"

namespace servicetest {

using engine::sdk::AdNetworkListener;

struct LoggedEvent {
    std::string name;
    std::vector<engine::sdk::HostedParam> params;
    // Returns the first parameter of that name, or null. The pointer leads into this event's own
    // params, so keep the event alive: Events(...) returns copies, and a pointer found in a
    // temporary one dangles after the statement.
    const engine::sdk::HostedParam* Find(const std::string& key) const {
        for (auto& p : params)
            if (p.name == key) return &p;
        return nullptr;
    }
};

class FakeHosted : public engine::sdk::IHostedServices {
public:
    // ---- set by tests ----
    std::atomic<bool> holdCheck{false};  ///< keep the check running until ReleaseCheck
    // Read when the check is released, not when it begins, so a test holding the check can still
    // change the result before ReleaseCheck.
    engine::sdk::DependencyStatus status = engine::sdk::DependencyStatus::Available;

    void CheckAndFixDependenciesAsync(std::function<void(engine::sdk::DependencyStatus)> done) override {
        std::lock_guard lock(mMutex);
        ++checks;
        mPendingCheck = std::move(done);
        // mMutex is already held and is not recursive, so this must be ReleaseLocked; calling
        // ReleaseCheck here would deadlock.
        if (!holdCheck) ReleaseLocked();
    }
    // Ends a held check, or does nothing if none is pending. It only posts the completion; call
    // Flush to wait for the callback.
    void ReleaseCheck() {
        std::lock_guard lock(mMutex);
        ReleaseLocked();
    }
    // Null until a check has ended with Available. Nothing sets mAppReady back, so a later failed
    // check leaves the app in place.
    engine::sdk::HostedApp* DefaultApp() override {
        std::lock_guard lock(mMutex);
        return mAppReady ? &mApp : nullptr;
    }
    void SetUserId(const std::string& id) override {
        std::lock_guard lock(mMutex);
        userId = id;
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const std::vector<engine::sdk::HostedParam>& params) override {
        std::lock_guard lock(mMutex);
        mEvents.push_back({name, params});
    }
    void SetDefaults(const std::map<std::string, engine::sdk::RemoteValue>& d) override {
        std::lock_guard lock(mMutex);
        defaults = d;
    }
    // Only stores the callback; the fetch stays running until CompleteFetch. A second call before
    // then replaces the first callback, while fetches counts both.
    void FetchAsync(std::function<void()> done) override {
        std::lock_guard lock(mMutex);
        ++fetches;
        mPendingFetch = std::move(done);
    }
    /// Ends the running fetch with this outcome, on the worker thread.
    void CompleteFetch(engine::sdk::FetchInfo info, std::map<std::string, engine::sdk::RemoteValue> values = {}) {
        std::function<void()> done;
        {
            std::lock_guard lock(mMutex);
            done = std::move(mPendingFetch);
            // A moved-from std::function has an unspecified state, so it is cleared explicitly.
            // This happens before the callback runs: FetchRunning is then already false, and a
            // fetch started from inside the callback is not lost.
            mPendingFetch = nullptr;
            mInfo = info;
            // Values are staged only on success and stay invisible to the getters until
            // ActivateFetched. After a failed fetch, values staged earlier are still there. mInfo
            // is set either way, before the callback can ask for it.
            if (info.lastFetchStatus == engine::sdk::FetchStatus::Success) mFetched = std::move(values);
        }
        ASSERT_TRUE(done) << "no fetch was running";
        mThread.Post(done);
        mThread.Flush();
    }
    bool FetchRunning() {
        std::lock_guard lock(mMutex);
        return static_cast<bool>(mPendingFetch);
    }
    bool ActivateFetched() override {
        std::lock_guard lock(mMutex);
        // Merges key by key instead of replacing the map. With a=1 active, activating a=2, b=3
        // gives both new values; activating just b=4 later leaves a=2. The result is true even
        // when nothing was staged.
        for (auto& [k, v] : mFetched) mActive[k] = v;
        mFetched.clear();
        return true;
    }
    // The typed getters never convert: a key holding another type reads like an unknown one. An
    // int64_t 1 gives false here, and a bool gives 0 from GetLong.
    bool GetBool(const std::string& key) override {
        auto v = Value(key);
        return std::holds_alternative<bool>(v) && std::get<bool>(v);
    }
    int64_t GetLong(const std::string& key) override {
        auto v = Value(key);
        return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
    }
    std::string GetString(const std::string& key) override {
        auto v = Value(key);
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    }
    engine::sdk::FetchInfo GetInfo() override {
        std::lock_guard lock(mMutex);
        return mInfo;
    }
    void SetMessagingHandlers(std::function<void(const std::string&)> onToken,
                              std::function<void(const std::string&)>) override {
        std::lock_guard lock(mMutex);
        mOnToken = std::move(onToken);
    }
    void SendToken(const std::string& token) {
        std::function<void(const std::string&)> h;
        {
            std::lock_guard lock(mMutex);
            // The handler is copied out so that it runs without mMutex held and may call back into
            // this fake. With no handler set, the posted job does nothing.
            h = mOnToken;
        }
        mThread.Post([h, token] {
            if (h) h(token);
        });
        mThread.Flush();
    }

    std::vector<LoggedEvent> Events() {
        std::lock_guard lock(mMutex);
        return mEvents;
    }
    std::vector<LoggedEvent> Events(const std::string& name) {
        std::vector<LoggedEvent> out;
        // Filters a snapshot taken by the other overload, which does its own locking; taking
        // mMutex here as well would deadlock.
        for (auto& e : Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    void ClearEvents() {
        std::lock_guard lock(mMutex);
        mEvents.clear();
    }
    void Flush() { mThread.Flush(); }

    // These public fields are written under mMutex but read by tests without it, so read them only
    // when no SDK call can be changing them.
    std::map<std::string, engine::sdk::RemoteValue> defaults;
    std::string userId;
    int checks = 0;
    int fetches = 0;

private:
    // Activated values win over defaults. An unknown key yields a string, which makes GetBool
    // return false and GetLong return 0.
    engine::sdk::RemoteValue Value(const std::string& key) {
        std::lock_guard lock(mMutex);
        if (auto it = mActive.find(key); it != mActive.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::string();
    }
    // Requires mMutex to be held by the caller. The pending callback is taken out first, so one
    // check completes at most once.
    void ReleaseLocked() {
        if (!mPendingCheck) return;
        auto done = std::move(mPendingCheck);
        mPendingCheck = nullptr;
        auto st = status;
        // The job locks mMutex itself, so it has to run on the worker and not inside this call.
        // The lock's scope ends before done is called, letting the callback use DefaultApp, which
        // by then returns the app if the check succeeded.
        mThread.Post([this, done, st] {
            if (st == engine::sdk::DependencyStatus::Available) {
                std::lock_guard lock(mMutex);
                mAppReady = true;
            }
            done(st);
        });
    }

    std::mutex mMutex;
    engine::sdk::HostedApp mApp{"test"};
    bool mAppReady = false;
    std::function<void(engine::sdk::DependencyStatus)> mPendingCheck;
    std::function<void()> mPendingFetch;
    engine::sdk::FetchInfo mInfo;
    std::map<std::string, engine::sdk::RemoteValue> mFetched, mActive;
    std::vector<LoggedEvent> mEvents;
    std::function<void(const std::string&)> mOnToken;
    // Declared last and therefore destroyed first: posted jobs capture this and use mMutex and
    // mAppReady, which have to outlive the thread.
    engine::sdk::SdkThread mThread;
};

// Records what the attribution SDK is told. It has no worker thread, since it calls nothing back;
// the mutex covers calls arriving from different threads.
class FakeAttribution : public engine::sdk::IAttribution {
public:
    void SetDeveloperKey(const std::string& k) override {
        std::lock_guard lock(mMutex);
        key = k;
    }
    void SetAppId(const std::string& a) override {
        std::lock_guard lock(mMutex);
        appId = a;
    }
    void Start(const std::string&) override {
        std::lock_guard lock(mMutex);
        started = true;
    }
    std::string DeviceId() override {
        std::lock_guard lock(mMutex);
        // The id is empty until Start, so tests can tell whether the code asks too early.
        return started ? "ATT-ID-1" : "";
    }
    void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        std::lock_guard lock(mMutex);
        events.push_back({name, values});
    }
    void UpdateUninstallToken(const std::string& t) override {
        std::lock_guard lock(mMutex);
        token = t;
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> Events() {
        std::lock_guard lock(mMutex);
        return events;
    }
    std::string Token() {
        std::lock_guard lock(mMutex);
        return token;
    }
    std::string key, appId;

private:
    std::mutex mMutex;
    bool started = false;
    std::string token;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

class FakeAdNetwork : public engine::sdk::IAdNetwork {
public:
    // Set by tests and returned as they are. Showing an ad neither clears them nor raises a
    // notice; the test does both, the latter with Emit.
    std::atomic<bool> rewardedAvailable{false};
    std::atomic<bool> interstitialReady{false};

    void Init(const std::string& key, const std::vector<std::string>& u) override {
        std::lock_guard lock(mMutex);
        appKey = key;
        units = u;
    }
    void SetListener(std::shared_ptr<AdNetworkListener> l) override {
        std::lock_guard lock(mMutex);
        mListener = std::move(l);
    }
    void ShouldTrackNetworkState(bool) override {}
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override { ++rewardedShows; }
    void LoadInterstitial() override { ++interstitialLoads; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }
    void LoadBanner(engine::sdk::BannerSize, bool top) override {
        std::lock_guard lock(mMutex);
        // Keeps only the position, true for top, one entry per load in call order; the size is
        // dropped.
        bannerLoads.push_back(top);
    }
    void DisplayBanner() override { ++bannerDisplays; }
    void HideBanner() override { ++bannerHides; }
    void OnApplicationPause(bool p) override { paused = p; }

    /// Delivers one notice on the fake's own thread and waits until it was handed over.
    template <typename F, typename... A>
    void Emit(F AdNetworkListener::*member, A... args) {
        std::shared_ptr<AdNetworkListener> l;
        {
            std::lock_guard lock(mMutex);
            l = mListener;
        }
        ASSERT_TRUE(l);
        // The captured shared_ptr keeps the listener alive even if SetListener replaces it before
        // the job runs. The arguments are captured by value, as the job runs on another thread.
        mThread.Post([l, member, args...] {
            // Listener members are callable fields that may be unset; a notice nobody handles is
            // skipped.
            if (l.get()->*member) (l.get()->*member)(args...);
        });
        mThread.Flush();
    }
    std::vector<bool> BannerLoads() {
        std::lock_guard lock(mMutex);
        return bannerLoads;
    }
    bool HasListener() {
        std::lock_guard lock(mMutex);
        return static_cast<bool>(mListener);
    }

    std::atomic<int> rewardedShows{0}, interstitialLoads{0}, interstitialShows{0}, bannerDisplays{0}, bannerHides{0};
    std::atomic<bool> paused{false};
    std::string appKey;
    std::vector<std::string> units;

private:
    std::mutex mMutex;
    std::shared_ptr<AdNetworkListener> mListener;
    std::vector<bool> bannerLoads;
    engine::sdk::SdkThread mThread;
};

/// The settings the service tests run with.
inline engine::json TestSettings() {
    return engine::json::parse(R"({
      "attribution": {"developerKey": "TESTKEY00000000000000", "appId": "com.obolarena.game"},
      "ads": {"appKey": "test-app-key", "firstDelaySeconds": 10, "requestIntervalSeconds": 30,
              "units": {"rewardedVideo": "R", "interstitial": "I", "banner": "B"},
              "defaultBannerPosition": "Bottom"},
      "timeServer": {"urls": ["", "", ""], "apiKey": "ABCDEF123456"}
    })");
}

/// A headless engine with the three fakes installed and the hosted SDK's state reset.
struct ServiceEnv {
    // Declared first, so the harness is built before the fakes and destroyed after them.
    testsupport::Harness h;
    // Ownership is shared with the Sdk registry, so tests can script and inspect the same objects
    // that the code under test calls.
    std::shared_ptr<FakeHosted> hosted = std::make_shared<FakeHosted>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<FakeAdNetwork> ads = std::make_shared<FakeAdNetwork>();

    explicit ServiceEnv(engine::json settings = TestSettings()) {
        // Settings, cleared static state and fakes are all in place before the first component is
        // placed, so nothing that wakes can see leftovers from an earlier test.
        engine::Settings::SetForTests(settings);
        obol::HostedInstance::ResetForTests();
        obol::HostedMessaging::ResetForTests();
        engine::sdk::Sdk::SetHosted(hosted);
        engine::sdk::Sdk::SetAttribution(attribution);
        engine::sdk::Sdk::SetAds(ads);
        // As the start scene places it: SDK notices reach the main thread through it.
        testsupport::Place<Corvid::MainThreadDispatcher>();
    }
    ~ServiceEnv() {
        engine::Engine::Reset();  // components go before the fakes they hold
        obol::HostedInstance::ResetForTests();
        engine::sdk::Sdk::SetHosted(nullptr);
        engine::sdk::Sdk::SetAttribution(nullptr);
        engine::sdk::Sdk::SetAds(nullptr);
        engine::Settings::Reload();
        engine::Reachability::SetOverride(-1);
    }
};

}  // namespace servicetest
