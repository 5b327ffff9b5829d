/*
 * Tests the mediation adapter below the ads manager: its load states, its timed request loops, and
 * how network notices turn into callbacks and events. Notices are queued for the main thread, so
 * Notice is used where the effect should be visible at once, while a bare Emit followed by Step
 * exposes the gap between the two. Loading the save through the manager starts the request loops,
 * so tests that never call SetData see only the banner request made at start-up. Time moves only
 * when a test steps frames.
 */
#include <thread>

#include "engine/core/Time.h"
#include "framework/MainThreadDispatcher.h"
#include "tests/services/AdsFixture.h"

using namespace servicetest;
using obol::AdsManager;
using obol::AdsType;
using obol::BannerPosition;
using LoadState = obol::BaseAdsAdapter::AdsLoadState;

namespace {

using AdapterTest = AdsFixture;

TEST_F(AdapterTest, InitialisesTheNetworkAndRequestsABannerAtOnce) {
    ASSERT_NE(Adapter(), nullptr);
    EXPECT_EQ(Adapter()->gameObject()->name(), "AdsAdapter");
    EXPECT_EQ(Adapter()->transform()->parent(), ads->transform());
    EXPECT_EQ(Net().appKey, "test-app-key");
    // The ad unit ids are expected in the order rewarded, interstitial, banner; a swap would fail
    // here.
    EXPECT_EQ(Net().units, (std::vector<std::string>{"R", "I", "B"}));
    // One entry per banner load, true for the top of the screen and false for the bottom.
    EXPECT_EQ(Net().BannerLoads(), std::vector<bool>{false});  // bottom
    EXPECT_EQ(Adapter()->BannerLoadState(), LoadState::Downloading);
}

TEST_F(AdapterTest, BannerPositionRequestsOnlyWhenIdleOrFailed) {
    Adapter()->SetBannerPosition(BannerPosition::TopRight);  // still downloading: stored only
    EXPECT_EQ(Net().BannerLoads().size(), 1u);
    EXPECT_EQ(Adapter()->GetBannerPosition(), BannerPosition::TopRight);
    // Failing the pending load moves the state from Downloading to Error, from which a new
    // position triggers a request again.
    Notice(&AdNetworkListener::bannerLoadFailed, engine::sdk::AdError{1, "x"});
    EXPECT_EQ(Adapter()->BannerLoadState(), LoadState::Error);
    Adapter()->SetBannerPosition(BannerPosition::TopLeft);
    EXPECT_EQ(Net().BannerLoads(), (std::vector<bool>{false, true}));
    Notice(&AdNetworkListener::bannerLoaded);
    // A loaded banner is not requested again for a new position, so the count stays at 2: one load
    // from start-up and one for TopLeft.
    Adapter()->SetBannerPosition(BannerPosition::Center);
    EXPECT_EQ(Net().BannerLoads().size(), 2u);
}

TEST_F(AdapterTest, BannerTopOrBottomByPosition) {
    struct Case {
        BannerPosition p;
        bool top;
    } cases[] = {{BannerPosition::Top, true},         {BannerPosition::TopLeft, true},
                 {BannerPosition::TopRight, true},    {BannerPosition::Bottom, false},
                 {BannerPosition::BottomLeft, false}, {BannerPosition::BottomRight, false},
                 {BannerPosition::Center, false}};
    for (auto& c : cases) {
        // Puts the banner in the failed state before each case, as a position set during a
        // download would only be stored. The first pass fails the start-up request, later ones the
        // request of the previous case.
        Notice(&AdNetworkListener::bannerLoadFailed, engine::sdk::AdError{});
        Adapter()->SetBannerPosition(c.p);
        // Center has no load position of its own and counts as bottom.
        EXPECT_EQ(Net().BannerLoads().back(), c.top) << static_cast<int>(c.p);
    }
}

TEST_F(AdapterTest, BannerEventFiresOnlyOnceLoadedAndAlwaysOnHide) {
    std::vector<bool> seen;
    auto sub = AdsManager::EventOnBannerAdsChanged.Subscribe([&](bool v) { seen.push_back(v); });
    // The show reaches the network while the banner is still loading, but subscribers hear nothing
    // until the load finishes.
    ads->ShowBanner();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Net().bannerDisplays.load(), 1);
    Notice(&AdNetworkListener::bannerLoaded);
    EXPECT_EQ(seen, std::vector<bool>{true});
    ads->HideBanner();
    // The second hide is deliberate: hiding is announced even when nothing is visible, so
    // subscribers must cope with repeated false values.
    ads->HideBanner();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(AdapterTest, RequestLoopsStartWithTheSaveFileAtTheirFirstDelays) {
    // Taken before SetData, because the first delays of both loops count from the loading of the
    // save.
    double start = engine::Time::time;
    ads->SetData("");
    // Without this failure the start-up banner would still be Downloading and the loop would skip
    // its turn at 10 seconds.
    Notice(&AdNetworkListener::bannerLoadFailed, engine::sdk::AdError{});
    // Two loads are expected because start-up already made the first one.
    double bannerAt = StepUntilTime([&] { return Net().BannerLoads().size() == 2; });
    double interAt = StepUntilTime([&] { return Net().interstitialLoads.load() == 1; });
    // The 0.05 margin leaves room for whole frames, since a loop can only act when a frame is
    // stepped.
    EXPECT_NEAR(bannerAt - start, 10.0, 0.05);
    EXPECT_NEAR(interAt - start, 12.0, 0.05);
    // While the interstitial downloads, the loop asks about once a second but loads nothing more.
    env->h.Step(45 * 3);
    EXPECT_EQ(Net().interstitialLoads.load(), 1);
    // A failed load allows the next request about a second later.
    Notice(&AdNetworkListener::interstitialLoadFailed, engine::sdk::AdError{});
    double failedAt = engine::Time::time;
    double againAt = StepUntilTime([&] { return Net().interstitialLoads.load() == 2; });
    // The loop asks once a second and the failure may fall anywhere between two turns, so only an
    // upper limit can be checked.
    EXPECT_LE(againAt - failedAt, 1.05);
    // The banner loop retries every 6 s while the banner keeps failing.
    Notice(&AdNetworkListener::bannerLoadFailed, engine::sdk::AdError{});
    size_t loads = Net().BannerLoads().size();
    // The first retry only serves as a reference point. Measuring from one retry to the next gives
    // the full interval, wherever in it the failure happened.
    double t0 = StepUntilTime([&] { return Net().BannerLoads().size() == loads + 1; });
    Notice(&AdNetworkListener::bannerLoadFailed, engine::sdk::AdError{});
    double t1 = StepUntilTime([&] { return Net().BannerLoads().size() == loads + 2; });
    EXPECT_NEAR(t1 - t0, 6.0, 0.05);
    // Rewarded videos are never requested by the adapter.
    EXPECT_FALSE(Adapter()->AdsEnabled(AdsType::RewardedVideo));
}

TEST_F(AdapterTest, InterstitialLoopWaitsWhileOneIsReady) {
    Net().interstitialReady = true;
    ads->SetData("");
    // 900 frames reach well past the first interstitial request at 12 seconds, so the zero below
    // is due to the ready ad and not to the initial delay.
    env->h.Step(45 * 20);
    EXPECT_EQ(Net().interstitialLoads.load(), 0);
    Net().interstitialReady = false;
    // The loop keeps turning while an ad is ready, so it notices the change within about a second
    // and needs no restart.
    env->h.Step(45 * 2);
    EXPECT_EQ(Net().interstitialLoads.load(), 1);
}

TEST_F(AdapterTest, RewardDecision) {
    struct Case {
        const char* name;
        bool rewardFirst;  // the reward notice before the close notice
        bool reward;       // a reward notice at all
        bool expected;
    } cases[] = {{"reward then close", true, true, true},
                 {"close then reward", false, true, false},
                 {"closed early, no reward", true, false, false}};
    for (auto& c : cases) {
        Net().rewardedAvailable = true;
        // A vector rather than a single value, so a second call caused by a late reward notice
        // would show up as an extra entry.
        std::vector<bool> got;
        ASSERT_TRUE(Adapter()->ShowAdsReward([&](bool v) { got.push_back(v); })) << c.name;
        Notice(&AdNetworkListener::rewardedVideoOpened);
        // These 225 frames stay short of the 20 second insurance count. A longer wait would turn
        // the case without a reward into true.
        env->h.Step(45 * 5);
        if (c.reward && c.rewardFirst) Notice(&AdNetworkListener::rewardedVideoRewarded, std::string("p"));
        Notice(&AdNetworkListener::rewardedVideoClosed);
        // The callback has already received false on closing, and this late notice can't change or
        // repeat it.
        if (c.reward && !c.rewardFirst) Notice(&AdNetworkListener::rewardedVideoRewarded, std::string("p"));
        EXPECT_EQ(got, std::vector<bool>{c.expected}) << c.name;
        EXPECT_FALSE(Adapter()->RewardedVideoShowing());
        EXPECT_FALSE(Adapter()->InterstitialShowing());
    }
}

TEST_F(AdapterTest, InsuranceRewardsAVideoThatShowedLongEnough) {
    Net().rewardedAvailable = true;
    std::optional<bool> got;
    ASSERT_TRUE(Adapter()->ShowAdsReward([&](bool v) { got = v; }));
    Notice(&AdNetworkListener::rewardedVideoOpened);
    // The count falls by the fixed-step interval once per frame, from 20.
    int frames = static_cast<int>(20.0f / engine::Time::fixedDeltaTime);
    // Checks both sides of the limit with a margin of 10 frames. With a fixed step of 0.02, for
    // example, the count needs 1000 frames, so it is checked after 990 and after 1010.
    env->h.Step(frames - 10);
    EXPECT_FALSE(Adapter()->HaveRewarded());
    env->h.Step(20);
    EXPECT_TRUE(Adapter()->HaveRewarded());
    // No reward notice was sent, so the true below comes from the insurance alone.
    Notice(&AdNetworkListener::rewardedVideoClosed);
    EXPECT_EQ(got, std::optional<bool>(true));
}

TEST_F(AdapterTest, OnlyTheLastChainIsCalledAndOnlyOnce) {
    Net().rewardedAvailable = true;
    int first = 0, second = 0;
    ASSERT_TRUE(Adapter()->ShowAdsReward([&](bool) { ++first; }));
    // A second show before the first one has opened is accepted and replaces the stored callback.
    // The first caller is never told, not even with false.
    ASSERT_TRUE(Adapter()->ShowAdsReward([&](bool) { ++second; }));
    Notice(&AdNetworkListener::rewardedVideoOpened);
    Notice(&AdNetworkListener::rewardedVideoClosed);
    // The callback is used up by the first close, so a duplicate close notice finds nothing to
    // call.
    Notice(&AdNetworkListener::rewardedVideoClosed);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdapterTest, InterstitialCallbacks) {
    Net().interstitialReady = false;
    // The adapter signals a refusal only by its return value and leaves the callback untouched.
    // Passing false on to the caller is up to AdsManager.
    EXPECT_FALSE(Adapter()->ShowAdsInterstitial([](bool) { ADD_FAILURE(); }));
    Net().interstitialReady = true;
    std::vector<bool> got;
    ASSERT_TRUE(Adapter()->ShowAdsInterstitial([&](bool v) { got.push_back(v); }));
    // An accepted show can still fail later, and then the callback does get false. The next show
    // works normally afterwards.
    Notice(&AdNetworkListener::interstitialShowFailed, engine::sdk::AdError{});
    EXPECT_EQ(got, std::vector<bool>{false});
    ASSERT_TRUE(Adapter()->ShowAdsInterstitial([&](bool v) { got.push_back(v); }));
    Notice(&AdNetworkListener::interstitialReady);
    Notice(&AdNetworkListener::interstitialOpened);
    EXPECT_TRUE(Adapter()->InterstitialShowing());
    Notice(&AdNetworkListener::interstitialClosed);
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Adapter()->InterstitialShowing());
    // Closing sets the load state back to Idle, whatever the ready notice before it had set.
    EXPECT_EQ(Adapter()->InterstitialSdkLoadState(), LoadState::Idle);
}

TEST_F(AdapterTest, NoticesChangeNothingUntilTheMainThreadRunsThem) {
    Net().rewardedAvailable = true;
    ASSERT_TRUE(Adapter()->ShowAdsReward([](bool) {}));
    Net().Emit(&AdNetworkListener::rewardedVideoOpened);
    EXPECT_FALSE(Adapter()->RewardedVideoShowing());  // only queued so far
    // One frame is enough for the dispatcher to run what the network has queued.
    env->h.Step(1);
    EXPECT_TRUE(Adapter()->RewardedVideoShowing());
}

TEST_F(AdapterTest, NoticesAfterTheAdapterIsGoneAreDropped) {
    Net().rewardedAvailable = true;
    ASSERT_TRUE(Adapter()->ShowAdsReward([](bool) { ADD_FAILURE() << "called after destruction"; }));
    // Emit rather than Notice, so both notices are still waiting when the adapter is destroyed.
    Net().Emit(&AdNetworkListener::rewardedVideoOpened);
    Net().Emit(&AdNetworkListener::rewardedVideoClosed);  // queued while the adapter still lives
    // Destroying the manager's object takes the adapter with it, as the adapter's transform is a
    // child of the manager's.
    engine::GameObject::DestroyImmediate(ads->gameObject());
    EXPECT_FALSE(Net().HasListener());
    env->h.Step(2);
    // The queued notices were taken off the queue, and the failing callback above shows that they
    // did nothing when run.
    EXPECT_EQ(Corvid::MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(AdapterTest, ClicksAreTracked) {
    Notice(&AdNetworkListener::bannerClicked);
    Notice(&AdNetworkListener::interstitialClicked);
    EXPECT_EQ(EventCount("ADS_BANNER_CLICK"), 1u);
    EXPECT_EQ(EventCount("ADS_INTERSTITIAL_CLICK"), 1u);
}

}  // namespace
