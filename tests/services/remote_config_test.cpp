/*
 * Tests the remote configuration component and the shared SDK start it depends on. A fetch is
 * completed by hand on the fake service, and its values or failure reach the game only when a
 * stepped frame runs the dispatcher. The clock is replaced by a tick counter that moves only
 * through Advance, so the waiting time between fetches can be tested to the second. Only one fetch
 * can be open at a time, which is why each test finishes one before it expects Resume to start
 * another. The last tests cover how start-up callbacks are queued, run and kept after a failed
 * check.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "framework/ui/CanvasManager.h"
#include "game/data/BattleSelection.h"
#include "menus/CasinoMenu.h"
#include "menus/MessagePopup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/Utility.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"
#include "tests/services/Fakes.h"

using namespace servicetest;
using engine::sdk::FetchFailureReason;
using engine::sdk::FetchInfo;
using engine::sdk::FetchStatus;
using obol::GameRemoteConfig;

namespace {

struct RemoteConfigTest : ::testing::Test {
    std::unique_ptr<ServiceEnv> env;
    GameRemoteConfig* config = nullptr;
    // Atomic so that the installed clock can be read from another thread while a test moves it
    // forward.
    std::atomic<int64_t> nowTicks{Corvid::DateTime::FromYmd(2026, 6, 1).ticks};
    std::vector<int> launchChances;

    void SetUp() override {
        env = std::make_unique<ServiceEnv>();
        Corvid::Utility::SetClockForTests([this] { return Corvid::DateTime{nowTicks.load()}; });
        // Recorded before the component exists, as the untouched table to compare with after a
        // rejected casino_rate.
        launchChances = WheelChances();
        engine::GameObject::Create("Tracking")->AddComponent<obol::GameTracking>();
        config = engine::GameObject::Create("Remote")->AddComponent<GameRemoteConfig>();
        env->h.Step(1);  // Start: defaults, the SDK check, then the first fetch on the SDK thread
        env->hosted->Flush();
    }
    void TearDown() override {
        // The environment goes first, so its shutdown still reads the test clock. The clock must
        // then be reset because its lambda holds a pointer to this fixture.
        env.reset();
        Corvid::Utility::SetClockForTests(nullptr);
    }
    /// The chances of the lucky wheel's starting table, slot by slot.
    static std::vector<int> WheelChances() {
        std::vector<int> chances;
        for (const auto& slot : obol::CasinoMenu::CharacterCasino()) chances.push_back(slot->chance);
        return chances;
    }
    double Now() const { return Corvid::DateTime{nowTicks.load()}.TotalSeconds(); }
    void Advance(double seconds) { nowTicks += static_cast<int64_t>(seconds * Corvid::DateTime::kTicksPerSecond); }
    /// A return from a pause; true when it started a fetch.
    bool Resume() {
        int before = env->hosted->fetches;
        // The false argument means that the pause has ended, which is the moment the component
        // considers a new fetch.
        engine::Engine::BroadcastPause(false);
        return env->hosted->fetches > before;
    }
    void Finish(FetchInfo info, std::map<std::string, engine::sdk::RemoteValue> values = {}) {
        // Completion only queues the result; the step after it applies it. Tests that check the
        // state in between call CompleteFetch directly.
        env->hosted->CompleteFetch(info, std::move(values));
        env->h.Step(1);
    }
};

TEST_F(RemoteConfigTest, DefaultsAndFirstFetch) {
    EXPECT_TRUE(config->IsInited());
    EXPECT_TRUE(config->IsLoading());
    EXPECT_EQ(env->hosted->fetches, 1);
    auto& d = env->hosted->defaults;
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(std::get<bool>(d.at("prebattle_ads")), true);
    EXPECT_EQ(std::get<int64_t>(d.at("max_trial")), 1);
    // The default equals the running version, so defaults alone never bring up the new version
    // notice, which needs a higher number.
    EXPECT_EQ(std::get<int64_t>(d.at("min_version")), Corvid::Utility::GetVersionNumber());
    EXPECT_EQ(std::get<std::string>(d.at("casino_rate")), "");

    env->hosted->CompleteFetch({FetchStatus::Success}, {{"prebattle_ads", false},
                                                         {"max_trial", int64_t{3}},
                                                         {"show_character_in_main_menu", false}});
    // Values reach the game only when the main thread runs the dispatcher.
    EXPECT_TRUE(config->PreBattleAdsFeature);
    // Still the default, although the fetch is complete and carries 3.
    EXPECT_EQ(config->MaxTrialPerDay, 1);
    env->h.Step(1);
    EXPECT_FALSE(config->PreBattleAdsFeature);
    EXPECT_EQ(config->MaxTrialPerDay, 3);
    EXPECT_FALSE(config->ShowCharacterInMainMenu);
    // The fetch didn't mention banners, so this setting keeps its default.
    EXPECT_TRUE(config->BannerAdsFeature());
    EXPECT_FALSE(config->IsLoading());
    // Exact equality works because stepping frames doesn't move the test clock.
    EXPECT_DOUBLE_EQ(config->LastLoadTime(), Now());

    Advance(600);
    EXPECT_FALSE(Resume());
    // Brings the total to 43201 seconds since the load, just past the 43200 second (12 hour) wait.
    Advance(43200 - 600 + 1);
    EXPECT_TRUE(Resume());
    EXPECT_FALSE(Resume()) << "one fetch at a time";
}

TEST_F(RemoteConfigTest, FailureTimings) {
    struct Case {
        const char* name;
        FetchInfo info;
        // 43500 is the normal wait of 43200 plus 300: these failures put the last load time 300
        // seconds ahead. Throttling puts it at the end of the throttle instead, 3600 seconds
        // ahead, which gives 46800.
        double blockedUntil;  // seconds after the failure before which no fetch goes out
        bool event;
    } cases[] = {
        {"error", {FetchStatus::Failure, FetchFailureReason::Error, 0}, 43500, true},
        {"pending", {FetchStatus::Pending, FetchFailureReason::Invalid, 0}, 43500, false},
        {"throttled for an hour", {FetchStatus::Failure, FetchFailureReason::Throttled, 0}, 3600 + 43200, true},
    };
    // The cases form a chain: the first one fails the fetch opened in SetUp, and each later one
    // fails the fetch that the previous case's final Resume started.
    for (auto& c : cases) {
        // Worked out here and not in the table, because the earlier cases have already moved the
        // clock on. The service expects milliseconds since the Unix epoch.
        if (c.info.failureReason == FetchFailureReason::Throttled)
            c.info.throttledEndTimeMs = static_cast<int64_t>((Corvid::DateTime{nowTicks.load()}.ToUnixSeconds() + 3600) * 1000);
        env->hosted->ClearEvents();
        double failedAt = Now();
        env->hosted->CompleteFetch(c.info);
        EXPECT_TRUE(env->hosted->Events("REMOTE_CONFIG_FAIL").empty()) << "sent on the main thread only";
        env->h.Step(1);
        auto sent = env->hosted->Events("REMOTE_CONFIG_FAIL");
        ASSERT_EQ(sent.size(), c.event ? 1u : 0u) << c.name;
        if (c.event) {
            EXPECT_EQ(std::get<std::string>(sent[0].Find("reason")->value),
                      engine::sdk::FetchFailureReasonName(c.info.failureReason));
        }
        // The stored time can lie in the future. For an error it is failedAt + 300, so adding
        // 43200 gives the 43500 in the table.
        EXPECT_NEAR(config->LastLoadTime() + 43200 - failedAt, c.blockedUntil, 1e-3) << c.name;
        // One second before the limit a fetch is still refused. Exactly at the limit it is
        // allowed, so the comparison includes the limit itself.
        Advance(c.blockedUntil - 1);
        EXPECT_FALSE(Resume()) << c.name;
        Advance(1);
        EXPECT_TRUE(Resume()) << c.name;
    }
}

TEST_F(RemoteConfigTest, InvalidFailureKeepsTheLastLoadTime) {
    double before = config->LastLoadTime();
    Finish({FetchStatus::Failure, FetchFailureReason::Invalid, 0});
    // The time is left alone, so no wait applies and the next resume fetches at once. It also
    // shows that the failed fetch no longer counts as open.
    EXPECT_EQ(config->LastLoadTime(), before);
    EXPECT_TRUE(Resume());
}

TEST_F(RemoteConfigTest, CasinoRateIsAppliedOnlyWhenWellFormed) {
    // Seven parts that add up to 70000, so an eighth part of 30000 reaches the required total of
    // 100000 and 29999 misses it by one.
    const std::string seven = "10000;10000;10000;10000;10000;10000;10000;";
    struct Case {
        std::string text;
        bool applied;
    } cases[] = {
        {seven + "30000", true},
        {seven + "29999", false},
        {"10000;10000;10000;10000;10000;10000;40000", false},  // seven parts
        {seven + "30000;0", false},                            // nine parts
        {seven + "abc", false},
        {seven + "", false},
        {"-50000;150000;0;0;0;0;0;0", false},  // sums to 100000 but parts leave 0..100000
        {"2147483647;2147483647;2147483647;2147483647;2147483647;2147483647;2147483647;2147483647", false},
        {"4294967296;0;0;0;0;0;0;0", false},  // does not fit 32 bits
        {"100000;0;0;0;0;0;0;0", true},
        {"0;0;0;0;0;0;0;", false},  // too short
    };
    for (auto& c : cases) {
        // The parser returns nothing for a bad text and touches no table, so the cases can't
        // affect each other. What a good or bad text does to the wheel is checked below.
        auto rates = GameRemoteConfig::ParseCasinoRate(c.text);
        EXPECT_EQ(rates.has_value(), c.applied) << c.text;
    }
    testsupport::LogCapture log;
    Finish({FetchStatus::Success}, {{"casino_rate", seven + "29999"}});
    // The fetch itself succeeded, yet the wheel keeps its whole starting table; no part of a bad
    // text is used.
    EXPECT_EQ(WheelChances(), launchChances);
    EXPECT_TRUE(log.Contains("casino_rate ignored"));
    // Even a fetch with a rejected value counts as a load, so the full wait must pass before the
    // next one.
    Advance(43201);
    ASSERT_TRUE(Resume());
    Finish({FetchStatus::Success}, {{"casino_rate", seven + "30000"}});
    EXPECT_EQ(WheelChances(), (std::vector<int>{10000, 10000, 10000, 10000, 10000, 10000, 10000, 30000}));
}

TEST_F(RemoteConfigTest, NewVersionNoticeWaitsForTheMainMenu) {
    engine::GameObject::Create("Canvas")->AddComponent<Corvid::CanvasManager>();  // the UI layer stack
    // A reference into the global session, so assigning to it is what the component sees as a
    // visit to the main menu. It is reset before each phase as it outlives a single test.
    bool& visited = obol::gSession.HasVisitMainMenu;
    visited = false;
    // The texts of the message popups shown so far.
    auto pushed = [] {
        std::vector<std::string> shown;
        // Reads the real popup layer and not a log. The cast leaves out screens on that layer that
        // aren't message popups.
        for (auto* screen : Corvid::CanvasManager::OpenedScreens(Corvid::eUILayer::Popup))
            if (auto* popup = dynamic_cast<obol::MessagePopup*>(screen))
                shown.push_back(popup->PopupTitleText->text + "|" + popup->ContentText->text);
        return shown;
    };
    Finish({FetchStatus::Success}, {{"min_version", int64_t{Corvid::Utility::GetVersionNumber()}}});
    // Waits both before and after the visit, so the absence of a popup is down to the equal
    // version and not to a delay still running.
    env->h.Step(45 * 3);
    visited = true;
    env->h.Step(45 * 3);
    EXPECT_TRUE(pushed().empty()) << "equal versions show nothing";

    Advance(43201);
    ASSERT_TRUE(Resume());
    visited = false;
    // One above the running version, the smallest difference that should bring up the notice.
    Finish({FetchStatus::Success}, {{"min_version", int64_t{Corvid::Utility::GetVersionNumber() + 1}}});
    env->h.Step(45 * 2);
    EXPECT_TRUE(pushed().empty());
    visited = true;
    // The notice is due one second after the visit. 40 frames fall short of that and 50 go past
    // it, so the popup must appear within the next 10.
    env->h.Step(40);
    EXPECT_TRUE(pushed().empty()) << "one second after the visit";
    env->h.Step(10);
    ASSERT_EQ(pushed().size(), 1u);
    EXPECT_EQ(pushed()[0],
              "New Version|There is newer version on the app store. You should update to get the newest features!");
}

// ---- the shared start ----

struct HostedInstanceTest : ::testing::Test {
    ServiceEnv env;
};

TEST_F(HostedInstanceTest, CallbacksQueuedDuringTheCheckRunInOrderOnOneCompletion) {
    // Keeps the check open, so both callbacks below are queued while it is still running.
    env.hosted->holdCheck = true;
    std::mutex m;
    std::vector<std::pair<int, std::thread::id>> ran;
    auto record = [&](int i) {
        // i is copied because it is gone once record returns, while ran and the lock live until
        // the test ends. The lock is needed as the callbacks run on another thread.
        return [&, i] {
            std::lock_guard lock(m);
            ran.push_back({i, std::this_thread::get_id()});
        };
    };
    obol::HostedInstance::ChecAndTryInit(record(1));
    obol::HostedInstance::ChecAndTryInit(record(2));
    // The second call joins the check already under way and doesn't start its own.
    EXPECT_EQ(env.hosted->checks, 1);
    EXPECT_TRUE(obol::HostedInstance::IsInitializing());
    env.hosted->ReleaseCheck();
    env.hosted->Flush();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 2);
    // Both callbacks ran on the same thread, which is not the test's. Work that touches game
    // objects must therefore be passed on to the main thread.
    EXPECT_EQ(ran[0].second, ran[1].second);
    EXPECT_NE(ran[0].second, std::this_thread::get_id());
    // Once ready, a callback runs at once on the caller's thread.
    obol::HostedInstance::ChecAndTryInit(record(3));
    // No flush is needed before this check, as the callback has already run inside the call.
    EXPECT_EQ(ran.back().second, std::this_thread::get_id());
}

TEST_F(HostedInstanceTest, FailedCheckKeepsTheQueueForTheNextCheck) {
    env.hosted->status = engine::sdk::DependencyStatus::UnavailableUpdating;
    int ran = 0;
    testsupport::LogCapture log;
    obol::HostedInstance::ChecAndTryInit([&] { ++ran; });
    env.hosted->Flush();
    EXPECT_FALSE(obol::HostedInstance::HasInstance());
    EXPECT_FALSE(obol::HostedInstance::IsInitializing());
    EXPECT_TRUE(log.Contains("UnavailableUpdating"));
    // The failure neither runs nor drops the callback. It stays queued, and the component that
    // asked is not told.
    EXPECT_EQ(obol::HostedInstance::QueuedCount(), 1u);
    env.hosted->status = engine::sdk::DependencyStatus::Available;
    // A new call is what starts the next check; the changed status alone would do nothing.
    obol::HostedInstance::ChecAndTryInit([&] { ran += 10; });
    env.hosted->Flush();
    // The sum shows that each callback ran exactly once: 1 from the kept one and 10 from the new
    // one. A lost first callback would give 10, a repeated one 12.
    EXPECT_EQ(ran, 11);
    EXPECT_EQ(obol::HostedInstance::QueuedCount(), 0u);
}

}  // namespace
