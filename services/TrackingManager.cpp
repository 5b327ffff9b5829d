/*
 * Forwards game events to two lists of analytics back ends, which Start fills once through
 * InitTracking. The TrackEvent overloads funnel into the one that takes a table by reference; it
 * sends to the hosted list, after the attribution list when the name is listed for it. The ad
 * methods build on that and share one cached table, so that a rewarded click repeats the data of
 * the request or impression before it. The Hosted methods pass both lists by and log straight to
 * the hosted SDK.
 */
#include "services/TrackingManager.h"

#include "framework/time/TimeServer.h"
#include "engine/sdk/Sdk.h"
#include "services/AttributionAnalytics.h"
#include "services/HostedAnalytics.h"
#include "services/HostedInstance.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TrackingManager)
void TrackingManager::DescribeFields(engine::ComponentType<TrackingManager>&) {}

namespace names = engine::sdk::hosted_names;

std::map<std::string, bool>& TrackingManager::LimitedEventList() {
    static std::map<std::string, bool> list;
    return list;
}
CORVID_RUN_STATE("TrackingManager limited events", [] { TrackingManager::LimitedEventList().clear(); });

// Subscribes before Start has filled the lists: a notice raised in between is sent to nobody. The
// handler captures this, so the subscription has to stay a member and end with the manager. Server
// index 2 is reported as server = "2".
void TrackingManager::Awake() {
    mTimeServerSubscription = Corvid::TimeServer::EventOnUnreadableReply.Subscribe(
        [this](int index) { TrackEvent("TIMESERVER_FAIL", "server", std::to_string(index)); });
}

void TrackingManager::Start() {
    // A second run would append another pair of back ends, and each event would then go out twice.
    if (mTrackingStarted) return;
    mTrackingStarted = true;
    AttributionID.reset();
    InitTracking();
}

void TrackingManager::InitTracking() {
    auto attribution = std::make_unique<AttributionAnalytics>();
    // The raw pointer is taken first because the move below leaves the unique_ptr empty. The back
    // end joins the list whether or not its start succeeds; only the id depends on success.
    AttributionAnalytics* att = attribution.get();
    LimitedAnalytics.push_back(std::move(attribution));
    att->Init({AttributionKey(), AttributionAppId()});
    if (att->InitSuccess()) AttributionID = att->UDID();

    auto hosted = std::make_unique<HostedAnalytics>();
    HostedAnalytics* h = hosted.get();
    Analytics.push_back(std::move(hosted));
    h->Init({});
}

void TrackingManager::TrackEvent(const std::string& eventName, EventParams& parameters) {
    // Order matters: the attribution back ends get the table before this call adds the id. The id
    // is written into the caller's own table and stays there afterwards, which is how the rewarded
    // cache comes to hold it too.
    if (LimitedEventList().count(eventName))
        for (auto& a : LimitedAnalytics) a->TrackEvent(eventName, parameters);
    if (AttributionID) parameters["appsflyer_id"] = *AttributionID;
    for (auto& a : Analytics) a->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, EventParams&& parameters) {
    EventParams p = std::move(parameters);
    // As a named variable p is an lvalue, so the call picks the reference overload and does not
    // recurse.
    TrackEvent(eventName, p);
}

void TrackingManager::TrackEvent(const std::string& eventName) { TrackEvent(eventName, EventParams{}); }

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    TrackEvent(eventName, EventParams{{key, value}});
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName, EventParams parameters) {
    for (auto& a : LimitedAnalytics) a->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackAdsReady(AdsType adsType, EventParams args) {
    switch (adsType) {
        case AdsType::RewardedVideo:
            // Cached before sending, so TrackEvent works on the cache itself. After a request with
            // table A and an impression with table B, a click sends B.
            mRewardAdsTrackingCacheData = std::move(args);
            TrackEvent("ADS_REWARD_REQUEST", mRewardAdsTrackingCacheData);
            break;
        case AdsType::Interstitial: TrackEvent("ADS_INTERSTITIAL_REQUEST", args); break;
        case AdsType::Banner: TrackEvent("ADS_BANNER_REQUEST", args); break;
        default: break;
    }
}

void TrackingManager::TrackAdsView(AdsType adsType, EventParams args) {
    switch (adsType) {
        case AdsType::RewardedVideo:
            mRewardAdsTrackingCacheData = std::move(args);
            TrackEvent("ADS_REWARD_IMPRESSION", mRewardAdsTrackingCacheData);
            break;
        case AdsType::Interstitial: TrackEvent("ADS_INTERSTITIAL_IMPRESSION", args); break;
        case AdsType::Banner: TrackEvent("ADS_BANNER_IMPRESSION", args); break;
        default: break;
    }
    // Sent for every ad type, also for one the switch above lets through without a hosted event.
    TrackLimitedEvent("af_ad_view", EventParams{{"af_adrev_ad_type", AdsTypeName(adsType)}});
}

void TrackingManager::TrackAdsClick(AdsType adsType) {
    switch (adsType) {
        case AdsType::RewardedVideo: TrackEvent("ADS_REWARD_CLICK", mRewardAdsTrackingCacheData); break;
        case AdsType::Interstitial: TrackEvent("ADS_INTERSTITIAL_CLICK"); break;
        case AdsType::Banner: TrackEvent("ADS_BANNER_CLICK"); break;
        default: break;
    }
    TrackLimitedEvent("af_ad_click", EventParams{{"af_adrev_ad_type", AdsTypeName(adsType)}});
}

namespace {
void LogHosted(const char* event, std::vector<engine::sdk::HostedParam> params) {
    // Checked before the SDK is touched: without an instance the event is dropped, not queued.
    if (!HostedInstance::HasInstance()) return;
    engine::sdk::Sdk::Hosted()->LogEvent(event, params);
}
}  // namespace

void TrackingManager::HostedTutorialBegin() { LogHosted(names::kEventTutorialBegin, {}); }
void TrackingManager::HostedTutorialComplete() { LogHosted(names::kEventTutorialComplete, {}); }

void TrackingManager::HostedLevelUp(const std::string& character, int level) {
    LogHosted(names::kEventLevelUp, {{names::kParamCharacter, character}, {names::kParamLevel, int64_t{level}}});
}

void TrackingManager::HostedPostScore(const std::string& character, int level, int score) {
    LogHosted(names::kEventLevelUp, {{names::kParamCharacter, character},
                                     {names::kParamLevel, int64_t{level}},
                                     {names::kParamScore, int64_t{score}}});
}

void TrackingManager::HostedEarnVirtualCurrency(const std::string& _type, int _amount) {
    LogHosted(names::kEventEarnVirtualCurrency,
              {{names::kParamVirtualCurrencyName, _type}, {names::kParamValue, int64_t{_amount}}});
}

void TrackingManager::HostedSpendVirtualCurrency(const std::string& _type, int _amount, const std::string& reason) {
    LogHosted(names::kEventSpendVirtualCurrency, {{names::kParamVirtualCurrencyName, _type},
                                                  {names::kParamValue, int64_t{_amount}},
                                                  {names::kParamItemName, reason}});
}

void TrackingManager::HostedSelectContent(const std::string& content_type, const std::string& item_id) {
    LogHosted(names::kEventSpendVirtualCurrency,
              {{names::kParamContentType, content_type}, {names::kParamItemId, item_id}});
}

void TrackingManager::OnApplicationPause(bool paused) {
    for (auto& a : Analytics) a->ApplicationOnPause(paused);
}

}  // namespace obol
