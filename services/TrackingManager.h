#pragma once
// TrackingManager: the one place through which the game reports events. Every event goes to the
// hosted analytics back end (list Analytics); the ad-view and ad-click events also go to the
// attribution back end (list LimitedAnalytics). Main thread only: work from other threads posts
// to the MainThreadDispatcher before it calls in here.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "services/AdsTypes.h"
#include "services/AnalyticsTypes.h"
#include "services/IAnalytic.h"

namespace obol {

class TrackingManager : public Corvid::SingletonComponent<TrackingManager> {
    OBOL_COMPONENT(TrackingManager)
public:
    /// The hosted back end.
    std::vector<std::unique_ptr<IAnalytic>> Analytics;
    /// The attribution back end.
    std::vector<std::unique_ptr<IAnalytic>> LimitedAnalytics;
    /// Events whose names are listed here are also sent to the attribution back end. Empty in
    /// this game.
    static std::map<std::string, bool>& LimitedEventList();
    /// The attribution SDK's device id; empty until that back end has started.
    std::optional<std::string> AttributionID;

    // ---- virtual operations ----
    /// The attribution SDK's developer key; empty in the base (the back end then stays off).
    virtual std::string AttributionKey() const { return {}; }
    /// The app id the attribution SDK is started with; empty in the base.
    virtual std::string AttributionAppId() const { return {}; }
    /// Creates and starts both back ends, attribution first. Called once, when the manager starts.
    virtual void InitTracking();
    /// An ad was shown (opened). Caches args for a later rewarded click.
    virtual void TrackAdsView(AdsType adsType, EventParams args);
    virtual void TrackAdsClick(AdsType adsType);
    /// An ad was asked for. Caches args for a later rewarded click.
    virtual void TrackAdsReady(AdsType adsType, EventParams args);

    // ---- events ----
    /// Sends to the hosted back end (and to the attribution back end when the name is listed in
    /// LimitedEventList). Adds "appsflyer_id" to the caller's table when the attribution id is
    /// known.
    void TrackEvent(const std::string& eventName, EventParams& parameters);
    void TrackEvent(const std::string& eventName, EventParams&& parameters);
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    /// Sends to the attribution back end only.
    void TrackLimitedEvent(const std::string& eventName, EventParams parameters);

    // Hosted standard events. Each sends nothing until the hosted services are ready.
    void HostedTutorialBegin();
    void HostedTutorialComplete();
    void HostedLevelUp(const std::string& character, int level);
    void HostedPostScore(const std::string& character, int level, int score);
    void HostedEarnVirtualCurrency(const std::string& _type, int _amount);
    void HostedSpendVirtualCurrency(const std::string& _type, int _amount, const std::string& reason);
    void HostedSelectContent(const std::string& content_type, const std::string& item_id);

    /// The table cached by the last rewarded request or impression (for tests and the click).
    const EventParams& RewardAdsTrackingCache() const { return mRewardAdsTrackingCacheData; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    engine::Subscription mTimeServerSubscription;
    EventParams mRewardAdsTrackingCacheData;
    bool mTrackingStarted = false;
};

}  // namespace obol
