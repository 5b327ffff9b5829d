/*
 * Tests the ads manager from the caller's side: when a reward callback runs, what is counted,
 * which tracking events go out and what a removed-ads save still allows. The fixture's fake
 * network only answers when a test tells it to, so a video is played by setting its availability
 * flags, asking the manager for a show and then delivering the opened, rewarded and closed notices
 * one by one. Callbacks and mission updates both write to one shared list, which makes their
 * relative order part of what is checked.
 */
#include "tests/services/AdsFixture.h"

#include "game/config/ConfigDataManager.h"
#include "game/daily/DailyTaskManager.h"

using namespace servicetest;
using obol::AdsType;

namespace {

struct AdsManagerTest : AdsFixture {
    // Shared log of the reward callback and the mission update. Comparing it as a whole checks the
    // content and the sequence at once.
    std::vector<std::string> order;
    obol::DailyTaskManager* daily = nullptr;
    // Kept as a member because its lambda uses the fixture's order and daily in whichever test is
    // running.
    engine::Subscription missionSub;
    void SetUp() override {
        AdsFixture::SetUp();
        // Daily mission 3 counts watched videos; its progress shows when and how it was counted.
        auto missions = std::make_shared<obol::ConfigDailyMission>();
        obol::ConfigDailyMissionRecord watch;
        watch.id = 3;
        // One video completes the mission, so a single earned view shows up as progress 1 in the
        // log.
        watch.target = 1;
        missions->records = {watch};
        // The mission table is in place before the task manager component is created below.
        obol::ConfigDataManager::configDailyMission = missions;
        daily = engine::GameObject::Create("Daily")->AddComponent<obol::DailyTaskManager>();
        missionSub = obol::DailyTaskManager::EventOnDailyMissionUpdated.Subscribe(
            [this] { order.push_back("mission 3+" + std::to_string(daily->GetMissionProgress(3))); });
        // Loading save data gives the manager its record, which the tests read through SaveData().
        // It comes after the subscription, so a mission update raised by the load would show up in
        // order.
        ads->SetData("");
    }
    /// Shows a video and runs it through opened and closed (with the reward notice if earned).
    void WatchVideo(bool earned, std::function<void(bool)> cb) {
        Net().rewardedAvailable = true;
        // The show is only accepted because the availability flag was set just before. The
        // callback then waits for the notices below.
        ads->ShowRewardVideo(std::move(cb), "Popup/WinPopup", "x2_OBOL");
        Notice(&AdNetworkListener::rewardedVideoOpened);
        // The reward notice has to come before the close notice, because the close decides the
        // result. A reward that arrives after the close no longer counts.
        if (earned) Notice(&AdNetworkListener::rewardedVideoRewarded, std::string("p"));
        Notice(&AdNetworkListener::rewardedVideoClosed);
    }
};

TEST_F(AdsManagerTest, FirstLaunchCreatesTheRecordAndMarksItChanged) {
    ASSERT_NE(ads->SaveData(), nullptr);
    EXPECT_FALSE(ads->IsAdsRemoved());
    // A newly created record counts as changed although nobody has edited it yet.
    EXPECT_TRUE(ads->GetDataChanged());
    EXPECT_EQ(ads->GetData().dump(), R"({"RemoveAds":false,"RewardAdsViewed":0})");
    ads->SetData(R"({"RemoveAds":true,"RewardAdsViewed":4})");
    EXPECT_TRUE(ads->IsAdsRemoved());
    EXPECT_EQ(ads->SaveData()->RewardAdsViewed, 4);
}

TEST_F(AdsManagerTest, AvailabilityAsksWithAnEventOnlyForANamedLocation) {
    // Without a location the manager still answers, but sends no request event. Code that merely
    // polls for availability therefore doesn't inflate the count.
    EXPECT_FALSE(ads->IsRewardAvailable(std::nullopt));
    EXPECT_EQ(EventCount("ADS_REWARD_REQUEST"), 0u);
    EXPECT_FALSE(ads->IsRewardAvailable("Popup/WinPopup"));
    // Exactly one event is expected after two questions, since the first one had no location. An
    // event goes out even though the answer was false.
    auto sent = env->hosted->Events("ADS_REWARD_REQUEST");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<std::string>(sent[0].Find("location")->value), "Popup/WinPopup");
    Net().rewardedAvailable = true;
    EXPECT_TRUE(ads->IsRewardAvailable(std::nullopt));
}

TEST_F(AdsManagerTest, WatchedVideoPaysTheCallerFirstThenCounts) {
    int frameOfShow = engine::Time::frameCount;
    // Starts at -1, so a callback that never runs also fails the frame comparison at the end.
    int frameOfCallback = -1;
    WatchVideo(true, [&](bool earned) {
        order.push_back(std::string("caller ") + (earned ? "true" : "false"));
        frameOfCallback = engine::Time::frameCount;
        // Checked inside the callback: the view counter is still 0 while the caller is being paid
        // and reaches 1 only afterwards.
        EXPECT_EQ(ads->SaveData()->RewardAdsViewed, 0);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"caller true", "mission 3+1"}));
    EXPECT_EQ(ads->SaveData()->RewardAdsViewed, 1);
    // The result comes from a later frame than the show call, so callers can't expect it before
    // ShowRewardVideo returns.
    EXPECT_GT(frameOfCallback, frameOfShow);
}

TEST_F(AdsManagerTest, VideoClosedEarlyPaysNothing) {
    WatchVideo(false, [&](bool earned) { order.push_back(earned ? "caller true" : "caller false"); });
    // The single entry proves two things: the caller is told false, and mission 3 is not advanced.
    EXPECT_EQ(order, std::vector<std::string>{"caller false"});
    EXPECT_EQ(ads->SaveData()->RewardAdsViewed, 0);
}

TEST_F(AdsManagerTest, ImpressionIsSentWhenTheVideoOpensNotWhenTheShowIsAccepted) {
    Net().rewardedAvailable = true;
    ads->ShowRewardVideo([](bool) {}, "Popup/LosePopup", "reborn");
    // The network has accepted the show at this point, yet neither tracking service has heard of
    // it. Both are told once the opened notice arrives.
    EXPECT_EQ(Net().rewardedShows.load(), 1);
    EXPECT_EQ(EventCount("ADS_REWARD_IMPRESSION"), 0u);
    EXPECT_TRUE(env->attribution->Events().empty());
    Notice(&AdNetworkListener::rewardedVideoOpened);
    auto sent = env->hosted->Events("ADS_REWARD_IMPRESSION");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<std::string>(sent[0].Find("location")->value), "Popup/LosePopup");
    EXPECT_EQ(std::get<std::string>(sent[0].Find("type")->value), "reborn");
    ASSERT_EQ(env->attribution->Events().size(), 1u);
    EXPECT_EQ(env->attribution->Events()[0].first, "af_ad_view");
}

TEST_F(AdsManagerTest, RefusedOrSilentVideoNeverCallsBack) {
    int calls = 0;
    Net().rewardedAvailable = false;
    // A refused video is dropped silently: no network show and no callback with false.
    // ShowInterstitial differs here, as it does report false when it can't show.
    ads->ShowRewardVideo([&](bool) { ++calls; }, "Popup/WinPopup", "x2_OBOL");
    EXPECT_EQ(Net().rewardedShows.load(), 0);
    // Accepted, but the network never calls back.
    Net().rewardedAvailable = true;
    ads->ShowRewardVideo([&](bool) { ++calls; }, "Popup/WinPopup", "x2_OBOL");
    // A long wait of 1350 frames, to show that no timeout calls back on the network's behalf.
    env->h.Step(45 * 30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EventCount("ADS_REWARD_IMPRESSION"), 0u);
}

TEST_F(AdsManagerTest, InterstitialFlow) {
    struct Case {
        const char* name;
        bool removed;
        bool ready;
        bool withCallback;
        bool expected;
        size_t requests;
    } cases[] = {{"ads removed", true, true, true, false, 0},
                 {"none ready, no callback", false, false, false, false, 1},
                 {"none ready", false, false, true, false, 1},
                 {"ready", false, true, true, true, 1}};
    for (auto& c : cases) {
        // Reloading the save for each case keeps the removed flag of the first case from leaking
        // into the later ones.
        ads->SetData(c.removed ? R"({"RemoveAds":true,"RewardAdsViewed":0})" : "");
        env->hosted->ClearEvents();
        Net().interstitialReady = c.ready;
        std::vector<bool> got;
        std::function<void(bool)> cb;
        // In the second case cb stays an empty std::function, and calling that would throw, so the
        // manager must check it before reporting false.
        if (c.withCallback) cb = [&](bool v) { got.push_back(v); };
        EXPECT_EQ(ads->ShowInterstitial(cb, "PreBattle"), c.expected) << c.name;
        EXPECT_EQ(EventCount("ADS_INTERSTITIAL_REQUEST"), c.requests) << c.name;
        EXPECT_EQ(EventCount("ADS_INTERSTITIAL_IMPRESSION"), 0u) << c.name;
        // No notice has been delivered yet, so this false must have come during the
        // ShowInterstitial call itself.
        if (!c.expected && c.withCallback) {
            EXPECT_EQ(got, std::vector<bool>{false}) << c.name;
        }
        if (c.expected) {
            // Only the "ready" case gets here. The impression is counted on opening, and the
            // callback gets true on closing.
            Notice(&AdNetworkListener::interstitialOpened);
            EXPECT_EQ(EventCount("ADS_INTERSTITIAL_IMPRESSION"), 1u);
            Notice(&AdNetworkListener::interstitialClosed);
            EXPECT_EQ(got, std::vector<bool>{true});
        }
    }
}

TEST_F(AdsManagerTest, RemovingAdsKeepsTheShowingBannerUntilHidden) {
    Notice(&AdNetworkListener::bannerLoaded);
    ads->ShowBanner();
    EXPECT_TRUE(Adapter()->BannerVisibility());
    ads->GrantRemoveAds();
    EXPECT_TRUE(ads->IsAdsRemoved());
    EXPECT_TRUE(ads->GetDataChanged());
    // Granting the removal switches off the banner and interstitial types but leaves a visible
    // banner alone. It disappears only through HideBanner.
    EXPECT_TRUE(Adapter()->BannerVisibility());
    EXPECT_FALSE(Adapter()->AdsEnabled(AdsType::Banner));
    EXPECT_FALSE(Adapter()->AdsEnabled(AdsType::Interstitial));
    ads->HideBanner();
    EXPECT_FALSE(Adapter()->BannerVisibility());
    // The count is taken after the first show, so any increase could only come from the ShowBanner
    // call that follows the removal.
    int displays = Net().bannerDisplays.load();
    ads->ShowBanner();
    EXPECT_EQ(Net().bannerDisplays.load(), displays);
    // Rewarded videos still work.
    std::optional<bool> got;
    WatchVideo(true, [&](bool v) { got = v; });
    EXPECT_EQ(got, std::optional<bool>(true));
}

TEST_F(AdsManagerTest, AvailabilityChangeIsAnnouncedWithTheCurrentAnswer) {
    std::vector<bool> seen;
    auto sub = obol::AdsManager::EventOnRewardAdsChanged.Subscribe([&](bool v) { seen.push_back(v); });
    // Each notice carries the opposite of the network's own flag. With the flag true and the
    // notice false, subscribers get true, so the manager must ask the network again.
    Net().rewardedAvailable = true;
    Notice(&AdNetworkListener::rewardedVideoAvailabilityChanged, false);  // the flag itself is not used
    Net().rewardedAvailable = false;
    Notice(&AdNetworkListener::rewardedVideoAvailabilityChanged, true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, CallbackRunsOnTheMainThread) {
    auto main = std::this_thread::get_id();
    // A default thread id matches no running thread, so the comparison also fails if the callback
    // never ran.
    std::thread::id seen;
    WatchVideo(true, [&](bool) { seen = std::this_thread::get_id(); });
    EXPECT_EQ(seen, main);
}

}  // namespace
