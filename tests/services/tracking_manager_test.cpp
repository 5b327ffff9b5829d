/*
 * These tests drive the tracking manager and the game tracking component against fake hosted and
 * attribution back ends, then read the events each fake recorded. A test calls Boot first, which
 * builds the services, starts the component and lets the hosted start-up finish unless it is held
 * back. Calls then go through the TrackingManager singleton or the static GameTracking functions,
 * and from there to one back end or both. The fakes keep events in sending order and start-up
 * itself records a login event, so tests filter by name, clear the log or read from its end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/GameTracking.h"
#include "services/HostedInstance.h"
#include "tests/services/Fakes.h"

using namespace servicetest;
using obol::AdsType;
using obol::EventParams;
using obol::GameTracking;
using obol::TrackingManager;

namespace {

struct TrackingTest : ::testing::Test {
    std::unique_ptr<ServiceEnv> env;
    GameTracking* tracking = nullptr;

    // SetUp makes nothing, so a test must call Boot before it touches env, tracking or the
    // manager; that lets each test choose its settings before the services exist. holdCheck has to
    // be set before the first step, because that step runs Start, and the Flush after it is what
    // completes the hosted start-up when the check is not held.
    void Boot(engine::json settings = TestSettings(), bool holdHosted = false) {
        env = std::make_unique<ServiceEnv>(settings);
        env->hosted->holdCheck = holdHosted;
        tracking = engine::GameObject::Create("Tracking")->AddComponent<GameTracking>();
        env->h.Step(1);  // Start: both back ends
        env->hosted->Flush();
    }
    void SetUp() override {}
};

// Both a missing key and a wrong type are recorded as non-fatal failures and give back T{}, so the
// rest of the test still runs. The type is tested before std::get, which would otherwise throw on
// another alternative. An int64_t parameter read as double therefore fails instead of being
// converted.
template <typename T>
T ParamValue(const LoggedEvent& e, const std::string& key) {
    auto* p = e.Find(key);
    EXPECT_NE(p, nullptr) << key;
    if (!p || !std::holds_alternative<T>(p->value)) {
        ADD_FAILURE() << key << " has another type";
        return T{};
    }
    return std::get<T>(p->value);
}

TEST_F(TrackingTest, AttributionIdIsAddedToEveryHostedEventAndToTheCallersTable) {
    Boot();
    ASSERT_TRUE(obol::HostedInstance::HasInstance());
    ASSERT_EQ(TrackingManager::I().AttributionID, std::optional<std::string>("ATT-ID-1"));
    // The table is a named variable because TrackEvent writes the id into the caller's own map; a
    // temporary would leave nothing to look at afterwards.
    EventParams params{{"location", std::string("Popup/WinPopup")}};
    TrackingManager::I().TrackEvent("SOME_EVENT", params);
    ASSERT_TRUE(params.count("appsflyer_id"));
    EXPECT_EQ(std::get<std::string>(params["appsflyer_id"]), "ATT-ID-1");
    auto sent = env->hosted->Events("SOME_EVENT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ParamValue<std::string>(sent[0], "appsflyer_id"), "ATT-ID-1");
    EXPECT_EQ(env->attribution->key, "TESTKEY00000000000000");
    EXPECT_EQ(env->attribution->appId, "com.obolarena.game");
    // The standard login event of the hosted back end, with the device id as the user.
    EXPECT_EQ(env->hosted->Events(engine::sdk::hosted_names::kEventLogin).size(), 1u);
    EXPECT_EQ(env->hosted->userId, "test-device-0001");
}

TEST_F(TrackingTest, EmptyDeveloperKeyLeavesAttributionOff) {
    auto s = TestSettings();
    s["attribution"]["developerKey"] = "";
    Boot(s);
    EXPECT_FALSE(TrackingManager::I().AttributionID.has_value());
    TrackingManager::I().TrackAdsView(AdsType::Interstitial, {{"location", std::string("X")}});
    auto sent = env->hosted->Events("ADS_INTERSTITIAL_IMPRESSION");
    // The hosted event is still sent when attribution is off; it only lacks the id.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Find("appsflyer_id"), nullptr);
    EXPECT_TRUE(env->attribution->Events().empty());
}

TEST_F(TrackingTest, ParametersAreTypedByTheirExactType) {
    Boot();
    // The hosted side receives just double, int64_t and string: float widens to double, int32_t to
    // int64_t, and bool becomes text. 1.5 is exact in binary, so widening cannot disturb the
    // comparison. The shift starts from int64_t{1} because 2 to the power 40, 1099511627776, does
    // not fit in 32 bits, and a narrowing step on the way would change it.
    TrackingManager::I().TrackEvent("TYPED", EventParams{{"f", 1.5f},
                                                         {"d", 2.25},
                                                         {"i", int32_t{7}},
                                                         {"l", int64_t{1} << 40},
                                                         {"s", std::string("text")},
                                                         {"b", true},
                                                         {"n", std::monostate{}}});
    auto sent = env->hosted->Events("TYPED");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(ParamValue<double>(sent[0], "f"), 1.5);
    EXPECT_DOUBLE_EQ(ParamValue<double>(sent[0], "d"), 2.25);
    EXPECT_EQ(ParamValue<int64_t>(sent[0], "i"), 7);
    EXPECT_EQ(ParamValue<int64_t>(sent[0], "l"), int64_t{1} << 40);
    EXPECT_EQ(ParamValue<std::string>(sent[0], "s"), "text");
    EXPECT_EQ(ParamValue<std::string>(sent[0], "b"), "True");
    EXPECT_EQ(ParamValue<std::string>(sent[0], "n"), "");  // a null value still sends the event
}

TEST_F(TrackingTest, EventsBeforeTheHostedSdkIsReadyAreLost) {
    Boot(TestSettings(), /*holdHosted=*/true);
    EXPECT_FALSE(obol::HostedInstance::HasInstance());
    // Neither call fails while there is no hosted instance, but nothing is queued for later, as
    // the empty lookups after the release show.
    TrackingManager::I().TrackEvent("EARLY");
    TrackingManager::I().HostedTutorialBegin();
    // The release only lets the held check go on; the Flush after it has to run before the
    // instance exists.
    env->hosted->ReleaseCheck();
    env->hosted->Flush();
    ASSERT_TRUE(obol::HostedInstance::HasInstance());
    TrackingManager::I().TrackEvent("LATE");
    EXPECT_TRUE(env->hosted->Events("EARLY").empty());
    EXPECT_TRUE(env->hosted->Events(engine::sdk::hosted_names::kEventTutorialBegin).empty());
    EXPECT_EQ(env->hosted->Events("LATE").size(), 1u);
}

TEST_F(TrackingTest, RewardedClickCarriesTheLastImpressionsTable) {
    Boot();
    auto& tm = TrackingManager::I();
    // Request and impression carry different locations, so the click shows which table was kept:
    // "B" comes from the impression, while "A" would mean the request's table had been stored.
    tm.TrackAdsReady(AdsType::RewardedVideo, {{"location", std::string("A")}});
    tm.TrackAdsView(AdsType::RewardedVideo, {{"location", std::string("B")}, {"type", std::string("X")}});
    tm.TrackAdsClick(AdsType::RewardedVideo);
    auto clicks = env->hosted->Events("ADS_REWARD_CLICK");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(ParamValue<std::string>(clicks[0], "location"), "B");
    EXPECT_EQ(ParamValue<std::string>(clicks[0], "type"), "X");
    EXPECT_EQ(ParamValue<std::string>(clicks[0], "appsflyer_id"), "ATT-ID-1");
    auto att = env->attribution->Events();
    // Three calls give two attribution events, because the request is reported to the hosted back
    // end alone.
    ASSERT_EQ(att.size(), 2u);
    EXPECT_EQ(att[0].first, "af_ad_view");
    EXPECT_EQ(att[0].second.at("af_adrev_ad_type"), "RewardedVideo");
    EXPECT_EQ(att[1].first, "af_ad_click");
}

TEST_F(TrackingTest, AdEventTable) {
    Boot();
    auto& tm = TrackingManager::I();
    struct Case {
        AdsType type;
        const char* ready;
        const char* view;
        const char* click;
    } cases[] = {{AdsType::Interstitial, "ADS_INTERSTITIAL_REQUEST", "ADS_INTERSTITIAL_IMPRESSION", "ADS_INTERSTITIAL_CLICK"},
                 {AdsType::Banner, "ADS_BANNER_REQUEST", "ADS_BANNER_IMPRESSION", "ADS_BANNER_CLICK"}};
    for (auto& c : cases) {
        // Clearing in each round drops the login event and the previous type's events, so indexes
        // 0 to 2 are this round's request, view and click.
        env->hosted->ClearEvents();
        tm.TrackAdsReady(c.type, {{"location", std::string("L")}});
        tm.TrackAdsView(c.type, {{"location", std::string("L")}});
        tm.TrackAdsClick(c.type);
        auto ev = env->hosted->Events();
        ASSERT_EQ(ev.size(), 3u) << c.ready;
        EXPECT_EQ(ev[0].name, c.ready);
        EXPECT_EQ(ev[1].name, c.view);
        EXPECT_EQ(ev[2].name, c.click);
        EXPECT_EQ(ev[2].Find("location"), nullptr);  // clicks of these types carry no table
    }
    // A type outside the three: the request sends nothing, view and click only the attribution event.
    env->hosted->ClearEvents();
    // The attribution log still holds the views and clicks of the loop above, so the check is made
    // on growth, not on the total.
    size_t before = env->attribution->Events().size();
    tm.TrackAdsReady(AdsType::NUM, {});
    tm.TrackAdsView(AdsType::NUM, {});
    tm.TrackAdsClick(AdsType::NUM);
    EXPECT_TRUE(env->hosted->Events().empty());
    EXPECT_EQ(env->attribution->Events().size(), before + 2);
}

TEST_F(TrackingTest, CatalogueEvents) {
    Boot();
    GameTracking::TrackPlayMode(obol::GameMode::VERSUS, obol::GameDifficult::HARD, -1, 4);
    auto ev = env->hosted->Events();
    // The login event comes before these two, so they are read from the end. The size check must
    // be fatal, since with fewer than two events the unsigned ev.size() - 2 would wrap round.
    ASSERT_GE(ev.size(), 2u);
    const auto& select = ev[ev.size() - 2];
    EXPECT_EQ(select.name, engine::sdk::hosted_names::kEventSpendVirtualCurrency);
    EXPECT_EQ(ParamValue<std::string>(select, engine::sdk::hosted_names::kParamContentType), "fighter");
    EXPECT_EQ(ParamValue<std::string>(select, engine::sdk::hosted_names::kParamItemId), "4");
    const auto& play = ev.back();
    EXPECT_EQ(play.name, "PLAY");
    EXPECT_EQ(ParamValue<std::string>(play, "mode"), "VERSUS");
    EXPECT_EQ(ParamValue<std::string>(play, "difficultly"), "HARD");
    EXPECT_EQ(ParamValue<int64_t>(play, "stage"), -1);
    // The fighter goes out twice, as the string "4" in the currency event and as the integer 4
    // under a numbered key here.
    EXPECT_EQ(ParamValue<int64_t>(play, "character_0"), 4);

    GameTracking::TrackWinMode(obol::GameMode::STORY, 62.5f, obol::GameDifficult::EASY, 7);
    auto win = env->hosted->Events("WIN").at(0);
    EXPECT_EQ(ParamValue<int64_t>(win, "battle_time"), 62);  // halves go to the even neighbour
    EXPECT_EQ(ParamValue<int64_t>(win, "stage"), 7);

    GameTracking::TrackUnlockFighter(3, obol::FighterUnlockReason::ADS, std::nullopt);
    auto unlock = env->hosted->Events("UNLOCK_CHARACTER").at(0);
    EXPECT_EQ(ParamValue<int64_t>(unlock, "character"), 3);
    EXPECT_EQ(ParamValue<std::string>(unlock, "type"), "ADS");

    // The negative id is skipped, so three ids give two events, and the second one is fighter 5,
    // named through the callback.
    GameTracking::TrackPlayedFighter({2, -1, 5}, [](int id) { return "F" + std::to_string(id); });
    auto picks = env->hosted->Events("SELECT_CHARACTER");
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(ParamValue<std::string>(picks[1], "character"), "F5");

    // Both story calls must leave the hosted log at the same length, whatever names they might
    // use.
    size_t count = env->hosted->Events().size();
    GameTracking::TrackStoryModeProgress(3);
    GameTracking::TrackStoryModeLevelFirstPlayResult(1, "win");
    EXPECT_EQ(env->hosted->Events().size(), count);
}

TEST_F(TrackingTest, TrackingRecord) {
    Boot();
    tracking->SetData("");
    EXPECT_FALSE(tracking->GetDataChanged());
    // Comparing the dumped text fixes the names and the order of the keys as well as the zero
    // values.
    EXPECT_EQ(tracking->GetData().dump(),
              R"({"InterstitialViewed":0,"RewardedVideoViewed":0,"BannerClicked":0,"InterstitialClicked":0,"RewardedVideoClicked":0})");
    tracking->SetData(R"({"InterstitialViewed":2,"RewardedVideoViewed":3,"BannerClicked":0,"InterstitialClicked":1,"RewardedVideoClicked":9})");
    EXPECT_EQ(tracking->SaveData()->RewardedVideoClicked, 9);
    // The capture must exist before the broken text is loaded, or the message would be missed. The
    // 9 loaded just before shows that a failed parse resets the record instead of keeping the old
    // one.
    testsupport::LogCapture log;
    tracking->SetData("{broken");
    EXPECT_EQ(tracking->SaveData()->RewardedVideoClicked, 0);
    EXPECT_TRUE(log.Contains("[GameTracking]"));
}

TEST_F(TrackingTest, MessagingTokenReachesTheAttributionSdk) {
    Boot();
    // This component is added after Boot, so it needs a step of its own to start before a token is
    // sent.
    engine::GameObject::Create("Messaging")->AddComponent<obol::HostedMessaging>();
    env->h.Step(1);
    env->hosted->SendToken("push-token-1");
    EXPECT_EQ(obol::HostedMessaging::HostedMessagingToken(), std::optional<std::string>("push-token-1"));
    EXPECT_EQ(env->attribution->Token(), "push-token-1");
}

}  // namespace
