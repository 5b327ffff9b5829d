/*
 * Runs the local replacements for attribution, hosted services and the ad network against settings
 * injected as JSON. Events end up in files in the data folder, which the tests read back, while
 * completions and ad notices arrive on worker threads and are collected under a mutex or in
 * atomics. Settings therefore go in before the call that depends on them, and results are waited
 * for with a time limit. The last two tests cover lifetime: who may hold the final reference, and
 * what Shutdown waits for.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/sdk/AdNetworkStandIn.h"
#include "engine/sdk/AttributionStandIn.h"
#include "engine/sdk/HostedServicesStandIn.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Settings.h"
#include "tests/support/Harness.h"

using namespace engine::sdk;
using engine::json;

namespace {

// Expects one JSON value per line. A missing file gives an empty list, while a malformed line
// throws from the parser and fails the test.
std::vector<json> ReadLines(const std::string& file) {
    std::ifstream in(engine::Device::DataFolder() + "/" + file);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

void WriteData(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next read sees the full text. Earlier content is replaced.
    std::ofstream(engine::Device::DataFolder() + "/" + name) << text;
}

/// Waits (really) until pred holds or two seconds passed.
template <typename P>
bool WaitFor(P pred) {
    for (int i = 0; i < 2000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

struct SdkStandInTest : ::testing::Test {
    testsupport::Harness h;
    void Use(const std::string& settings) { engine::Settings::SetForTests(json::parse(settings)); }
    // Drops settings injected by Use, which are global and would otherwise carry over into the
    // next test.
    void TearDown() override { engine::Settings::Reload(); }
};

TEST_F(SdkStandInTest, SettingsFileInTheDataFolderOverridesTheAssetsOne) {
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::String("/attribution/appId"), "com.obolarena.game");
    WriteData("settings.json", R"({"attribution":{"appId":"other.app"}})");
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::String("/attribution/appId"), "other.app");
    EXPECT_FALSE(engine::Settings::String("/attribution/developerKey").empty()) << "merged, not replaced";
    testsupport::LogCapture log;
    // A file that does not parse is ignored as a whole: the app id goes back to the assets value,
    // and the problem is logged.
    WriteData("settings.json", "{oops");
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::String("/attribution/appId"), "com.obolarena.game");
    EXPECT_TRUE(log.Contains("[Settings]"));
    EXPECT_EQ(engine::Settings::Number("/missing/value", 7.0), 7.0);
}

TEST_F(SdkStandInTest, AttributionWritesEventsOnceStarted) {
    AttributionStandIn att;
    // Sent before Start, so it must leave no trace; the single line expected in the file further
    // down proves that.
    att.TrackRichEvent("early", {});
    EXPECT_EQ(att.DeviceId(), "");
    att.SetDeveloperKey("KEY");
    att.SetAppId("app");
    att.Start("KEY");
    EXPECT_FALSE(att.DeviceId().empty());
    EXPECT_EQ(att.DeviceId().find("test-device-0001"), std::string::npos) << "the raw device id is not passed on";
    att.TrackRichEvent("af_ad_view", {{"af_adrev_ad_type", "Interstitial"}});
    auto lines = ReadLines(AttributionStandIn::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "af_ad_view");
    EXPECT_EQ(lines[0]["values"]["af_adrev_ad_type"], "Interstitial");
}

TEST_F(SdkStandInTest, HostedCheckCompletesOnItsOwnThreadAndLogsTypedEvents) {
    Use(R"({"hosted":{"projectId":"p1","initDelaySeconds":0}})");
    HostedServicesStandIn sdk;
    // The mutex guards both status and thread, which the worker writes and the test reads.
    std::mutex m;
    std::condition_variable cv;
    std::optional<DependencyStatus> status;
    std::thread::id thread;
    sdk.LogEvent("dropped", {});  // not ready yet
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        std::lock_guard lock(m);
        status = s;
        thread = std::this_thread::get_id();
        cv.notify_all();
    });
    {
        std::unique_lock lock(m);
        // The predicate is checked before waiting, so a callback that finished before this point
        // is not missed.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(2), [&] { return status.has_value(); }));
    }
    EXPECT_EQ(*status, DependencyStatus::Available);
    EXPECT_NE(thread, std::this_thread::get_id());
    ASSERT_NE(sdk.DefaultApp(), nullptr);
    EXPECT_EQ(sdk.DefaultApp()->projectId, "p1");
    sdk.SetUserId("u1");
    sdk.SetAnalyticsCollectionEnabled(true);
    // The values are built with explicit types because the type decides what is written: a 64-bit
    // integer must come out as a JSON integer and a double as a fraction.
    sdk.LogEvent("PLAY", {{"mode", std::string("VERSUS")}, {"stage", int64_t{-1}}, {"f", 1.5}});
    auto lines = ReadLines(HostedServicesStandIn::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "PLAY");
    EXPECT_EQ(lines[0]["user"], "u1");
    EXPECT_EQ(lines[0]["params"]["stage"], -1);
    // Needed besides the comparison above, because JSON -1.0 would also compare equal to -1.
    EXPECT_TRUE(lines[0]["params"]["stage"].is_number_integer());
    EXPECT_DOUBLE_EQ(lines[0]["params"]["f"].get<double>(), 1.5);
}

TEST_F(SdkStandInTest, FailedDependencyCheck) {
    Use(R"({"hosted":{"dependencyStatus":"UnavailableMissing","initDelaySeconds":0}})");
    HostedServicesStandIn sdk;
    // Starts at -1, which stands for no answer yet, so the wait below ends once a status has been
    // stored.
    std::atomic<int> got{-1};
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = static_cast<int>(s); });
    ASSERT_TRUE(WaitFor([&] { return got.load() >= 0; }));
    EXPECT_EQ(got.load(), static_cast<int>(DependencyStatus::UnavailableMissing));
    EXPECT_EQ(sdk.DefaultApp(), nullptr);
}

struct FetchResult {
    FetchInfo info;
    bool done = false;
};

// Turns the asynchronous fetch into a blocking one: it starts a fetch, waits for the completion
// and then takes the info. The completion runs on failed, throttled and pending fetches too, so
// the outcome has to be read from the info and not from the fact that it was called.
FetchResult FetchNow(HostedServicesStandIn& sdk) {
    std::atomic<bool> done{false};
    sdk.FetchAsync([&] { done = true; });
    EXPECT_TRUE(WaitFor([&] { return done.load(); }));
    return {sdk.GetInfo(), done.load()};
}

TEST_F(SdkStandInTest, RemoteValuesFromALocalFile) {
    Use(R"({"hosted":{"remoteConfig":{"file":"remote.json"}}})");
    HostedServicesStandIn sdk;
    // Defaults answer until fetched values are activated. Below, max_trial stays 1 after a fetch
    // without a file, stays 1 after fetching 4, and turns 4 on activation.
    sdk.SetDefaults({{"max_trial", int64_t{1}}, {"prebattle_ads", true}, {"casino_rate", std::string()}});
    auto r = FetchNow(sdk);
    EXPECT_EQ(r.info.lastFetchStatus, FetchStatus::Success) << "no file: no server values";
    sdk.ActivateFetched();
    EXPECT_EQ(sdk.GetLong("max_trial"), 1);

    WriteData("remote.json", R"({"max_trial":4,"prebattle_ads":false,"casino_rate":"1;2"})");
    r = FetchNow(sdk);
    EXPECT_EQ(r.info.lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(sdk.GetLong("max_trial"), 1) << "not active before ActivateFetched";
    EXPECT_TRUE(sdk.ActivateFetched());
    EXPECT_EQ(sdk.GetLong("max_trial"), 4);
    EXPECT_FALSE(sdk.GetBool("prebattle_ads"));
    EXPECT_EQ(sdk.GetString("casino_rate"), "1;2");

    // This text is not valid JSON, so the fetch fails, and the values activated before it must
    // survive.
    WriteData("remote.json", "[not an object]");
    r = FetchNow(sdk);
    EXPECT_EQ(r.info.lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(r.info.failureReason, FetchFailureReason::Error);
    EXPECT_EQ(sdk.GetLong("max_trial"), 4) << "earlier values stay";
}

TEST_F(SdkStandInTest, RemoteValuesFromAnAddressAndSimulatedFailures) {
    httplib::Server server;
    // One request per connection, so no idle kept-alive connection holds up stopping the server.
    server.set_keep_alive_max_count(1);
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"min_version":99})", "application/json");
    });
    // The system picks a free port, so parallel runs do not collide; the number is then spliced
    // into the settings text below.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Use(R"({"hosted":{"remoteConfig":{"url":"http://127.0.0.1:)" + std::to_string(port) + R"(/config"}}})");
    {
        // The scope destroys this client before the server is stopped.
        HostedServicesStandIn sdk;
        auto r = FetchNow(sdk);
        EXPECT_EQ(r.info.lastFetchStatus, FetchStatus::Success);
        sdk.ActivateFetched();
        EXPECT_EQ(sdk.GetLong("min_version"), 99);
    }
    server.stop();
    t.join();

    Use(R"({"hosted":{"remoteConfig":{"simulate":"throttled","throttleSeconds":60}}})");
    HostedServicesStandIn sdk;
    // Taken before the fetch, in milliseconds since the Unix epoch like the throttle end time. A
    // 60 second throttle should thus end about 60000 later, give or take 2 seconds for a slow run.
    auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    auto r = FetchNow(sdk);
    EXPECT_EQ(r.info.lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(r.info.failureReason, FetchFailureReason::Throttled);
    EXPECT_NEAR(static_cast<double>(r.info.throttledEndTimeMs - before), 60000.0, 2000.0);
    // The same object is used again with new settings, so the simulated outcome is looked up at
    // each fetch and not fixed at construction.
    Use(R"({"hosted":{"remoteConfig":{"simulate":"pending"}}})");
    EXPECT_EQ(FetchNow(sdk).info.lastFetchStatus, FetchStatus::Pending);
}

// ---- the ad network ----

struct NoticeLog {
    std::mutex m;
    std::vector<std::string> names;
    std::set<std::thread::id> threads;
    void Add(const std::string& n) {
        std::lock_guard lock(m);
        names.push_back(n);
        threads.insert(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can go through it without the lock while more notices arrive.
    std::vector<std::string> Names() {
        std::lock_guard lock(m);
        return names;
    }
    bool SeenOn(std::thread::id id) {
        std::lock_guard lock(m);
        return threads.count(id) > 0;
    }
    bool Has(const std::string& n) {
        // Goes through Names and does not lock here as well: std::mutex is not recursive, and
        // locking it twice on one thread is not allowed.
        auto v = Names();
        return std::find(v.begin(), v.end(), n) != v.end();
    }
};

// The callbacks keep a reference to the log, so it must outlive the network that calls them. The
// tests declare the log first, which means the network is destroyed before it.
std::shared_ptr<AdNetworkListener> Listen(NoticeLog& log) {
    auto l = std::make_shared<AdNetworkListener>();
    l->rewardedVideoOpened = [&] { log.Add("rv opened"); };
    l->rewardedVideoClosed = [&] { log.Add("rv closed"); };
    l->rewardedVideoAvailabilityChanged = [&](bool a) { log.Add(a ? "rv available" : "rv unavailable"); };
    l->rewardedVideoStarted = [&] { log.Add("rv started"); };
    l->rewardedVideoEnded = [&] { log.Add("rv ended"); };
    l->rewardedVideoRewarded = [&](const std::string&) { log.Add("rv rewarded"); };
    l->rewardedVideoShowFailed = [&](const AdError&) { log.Add("rv show failed"); };
    l->rewardedVideoClicked = [&](const std::string&) { log.Add("rv clicked"); };
    l->interstitialReady = [&] { log.Add("is ready"); };
    l->interstitialLoadFailed = [&](const AdError&) { log.Add("is load failed"); };
    l->interstitialShowSucceeded = [&] { log.Add("is show succeeded"); };
    l->interstitialShowFailed = [&](const AdError&) { log.Add("is show failed"); };
    l->interstitialClicked = [&] { log.Add("is clicked"); };
    l->interstitialOpened = [&] { log.Add("is opened"); };
    l->interstitialClosed = [&] { log.Add("is closed"); };
    l->bannerLoaded = [&] { log.Add("banner loaded"); };
    l->bannerLoadFailed = [&](const AdError&) { log.Add("banner load failed"); };
    l->bannerClicked = [&] { log.Add("banner clicked"); };
    return l;
}

TEST_F(SdkStandInTest, FillModeShowsAndRewardsFromItsOwnThread) {
    Use(R"({"ads":{"standIn":{"mode":"fill","loadSeconds":0.01,"showSeconds":0.05}}})");
    NoticeLog log;
    AdNetworkStandIn net;
    net.SetListener(Listen(log));
    net.Init("key", {"R", "I", "B"});
    // Init is enough to get a rewarded video loaded; interstitials and banners need their own load
    // call.
    ASSERT_TRUE(WaitFor([&] { return net.IsRewardedVideoAvailable(); }));
    net.ShowRewardedVideo();
    EXPECT_EQ(net.CurrentView().showing, AdNetworkStandIn::Showing::RewardedVideo);
    ASSERT_TRUE(WaitFor([&] { return log.Has("rv closed"); }));
    net.Flush();
    auto names = log.Names();
    // The offer is withdrawn as soon as the video is shown, and the reward comes after the end but
    // before the close.
    std::vector<std::string> expected{"rv available", "rv unavailable", "rv opened", "rv started",
                                      "rv ended",     "rv rewarded",    "rv closed"};
    // Just the first seven names are compared, since another video may load and add a notice after
    // the close. The size check keeps the iterator arithmetic below in range.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
    EXPECT_FALSE(log.SeenOn(std::this_thread::get_id()));

    net.LoadInterstitial();
    ASSERT_TRUE(WaitFor([&] { return net.IsInterstitialReady(); }));
    net.ShowInterstitial();
    ASSERT_TRUE(WaitFor([&] { return log.Has("is closed"); }));
    EXPECT_TRUE(log.Has("is opened"));
    EXPECT_TRUE(log.Has("is show succeeded"));

    net.LoadBanner(BannerSize::Smart, true);
    ASSERT_TRUE(WaitFor([&] { return log.Has("banner loaded"); }));
    net.DisplayBanner();
    EXPECT_TRUE(net.CurrentView().bannerVisible);
    EXPECT_TRUE(net.CurrentView().bannerTop);
    // No full-screen ad is up by now, so the click goes to the banner.
    net.Click();
    ASSERT_TRUE(WaitFor([&] { return log.Has("banner clicked"); }));
}

TEST_F(SdkStandInTest, ClosingEarlyEarnsNothing) {
    Use(R"({"ads":{"standIn":{"mode":"fill","loadSeconds":0.01,"showSeconds":30}}})");
    NoticeLog log;
    AdNetworkStandIn net;
    net.SetListener(Listen(log));
    net.Init("key", {"R", "I", "B"});
    ASSERT_TRUE(WaitFor([&] { return net.IsRewardedVideoAvailable(); }));
    net.ShowRewardedVideo();
    ASSERT_TRUE(WaitFor([&] { return log.Has("rv opened"); }));
    // The ad runs for 30 seconds, so more than 20 left shows it is counting down from the
    // configured time, with 10 seconds of slack for a slow machine.
    EXPECT_GT(net.CurrentView().secondsLeft, 20.0);
    // Closes long before the ad has run out, so it must be reported as closed without a reward.
    net.Close();
    ASSERT_TRUE(WaitFor([&] { return log.Has("rv closed"); }));
    EXPECT_FALSE(log.Has("rv rewarded"));
    EXPECT_EQ(net.CurrentView().showing, AdNetworkStandIn::Showing::None);
}

TEST_F(SdkStandInTest, FailAndSilentModes) {
    Use(R"({"ads":{"standIn":{"mode":"fail","loadSeconds":0.01,"showSeconds":0.05}}})");
    {
        NoticeLog log;
        AdNetworkStandIn net;
        net.SetListener(Listen(log));
        net.Init("key", {"R", "I", "B"});
        net.LoadInterstitial();
        net.LoadBanner(BannerSize::Smart, false);
        net.ShowRewardedVideo();
        // Each of the three calls above reports one failure, in no order the test relies on, so it
        // waits for the count and then looks for the names.
        ASSERT_TRUE(WaitFor([&] { return log.Names().size() >= 3; }));
        EXPECT_TRUE(log.Has("is load failed"));
        EXPECT_TRUE(log.Has("banner load failed"));
        EXPECT_TRUE(log.Has("rv show failed"));
        EXPECT_FALSE(net.IsRewardedVideoAvailable());
    }
    Use(R"({"ads":{"standIn":{"mode":"silent","loadSeconds":0.01,"showSeconds":0.05}}})");
    NoticeLog log;
    AdNetworkStandIn net;
    net.SetListener(Listen(log));
    net.Init("key", {"R", "I", "B"});
    EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "offered, but never calls back";
    net.ShowRewardedVideo();
    net.LoadInterstitial();
    // Loading takes 0.01 s and showing 0.05 s, so within 100 ms any notice the network meant to
    // send would have arrived.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    net.Flush();
    EXPECT_TRUE(log.Names().empty());
}

}  // namespace

// A callback on the SDK's own thread may hold the last reference when the game swaps the SDK
// out (or the process exits): the stand-in then goes away on its own worker without a crash.
TEST_F(SdkStandInTest, LastReferenceDroppedOnTheWorkerEndsItCleanly) {
    Use(R"({"hosted": {"remoteConfig": {"simulate": "success"}}})");
    auto sdk = std::make_shared<HostedServicesStandIn>();
    std::weak_ptr<IHostedServices> watch = sdk;
    Sdk::SetHosted(sdk);
    // From here on the reference inside Sdk is the one keeping the object alive; the weak pointer
    // watches without adding to it.
    sdk.reset();

    std::mutex m;
    std::condition_variable cv;
    bool holding = false, release = false;
    std::thread::id callbackThread;
    Sdk::Hosted()->FetchAsync([&] {
        // Declared before the lock, so on return the mutex is released first and then this last
        // reference goes, running the destructor on the worker thread itself.
        auto held = Sdk::Hosted();  // what a completion handler does
        std::unique_lock lock(m);
        callbackThread = std::this_thread::get_id();
        holding = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return holding; }));
    }
    Sdk::SetHosted(nullptr);  // the callback's copy is now the only one
    EXPECT_FALSE(watch.expired());
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Also keeps the test's locals alive long enough: once the object has expired, the callback is
    // done with the mutex and the condition variable.
    EXPECT_TRUE(WaitFor([&] { return watch.expired(); }));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

// Shutdown waits for the task running on an SDK's thread; a late call from that task gets an
// SDK that is not kept, so nothing is left running once Shutdown returns.
TEST_F(SdkStandInTest, ShutdownWaitsForARunningTaskAndKeepsNothingItCreates) {
    Use(R"({"hosted": {"remoteConfig": {"simulate": "success"}}})");
    auto first = Sdk::Hosted();
    std::weak_ptr<IHostedServices> watch = first;
    // Written by the task and read after the join below. That is in order because Shutdown waits
    // for the task to finish.
    std::weak_ptr<IHostedServices> late;
    std::mutex m;
    std::condition_variable cv;
    bool running = false, release = false;
    first->FetchAsync([&] {
        std::unique_lock lock(m);
        running = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        late = Sdk::Hosted();  // while Shutdown is under way
    });
    // Leaves Sdk as the owner, so the object can expire when Shutdown lets go of it.
    first.reset();
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return running; }));
    }
    // Shutdown blocks until the task ends, and the task waits for release, so calling it on this
    // thread would deadlock.
    std::thread closer([] { Sdk::Shutdown(); });
    // Gives the other thread time to get into Shutdown, so that the task's late call falls within
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    closer.join();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(late.expired());
    auto fresh = Sdk::Hosted();
    EXPECT_NE(fresh, nullptr);
    // Two calls returning the same object show that Sdk stores it again; during the shutdown each
    // late object was let go at once.
    EXPECT_EQ(fresh, Sdk::Hosted());  // kept again once the shutdown is over
}
