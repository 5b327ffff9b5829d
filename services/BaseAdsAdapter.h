#pragma once
// BaseAdsAdapter: the adapter base between the ads manager and an ad network. It keeps one
// request loop per ad type and the pending show callbacks. Main thread only; an implementation
// moves its network's notices onto the main thread before acting on them.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"
#include "services/AdsTypes.h"
#include "services/MediationAdapterConfig.h"

namespace obol {

class BaseAdsAdapter : public engine::Component {
    OBOL_COMPONENT(BaseAdsAdapter)
public:
    enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };

    static inline engine::Event<> InternalEventOnBannerAdsChanged;
    static inline engine::Event<> InternalEventOnInterstitialAdsChanged;
    /// Raised whenever the network reports a change of rewarded availability.
    static inline engine::Event<> InternalEventOnRewardAdsChanged;

    /// parameters[0]: the adapter config (a std::shared_ptr<const MediationAdapterConfig>).
    virtual void Init(const std::vector<std::any>& parameters);
    /// Starts or stops the request loop of each type, indexed by AdsType.
    virtual void StartAdsThread(const std::array<bool, 3>& status);
    virtual void SetBannerPosition(BannerPosition position);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();
    /// True when the interstitial starts; the callback then runs once when it ends.
    virtual bool ShowAdsInterstitial(std::function<void(bool)> callback);
    /// True when the video starts; the callback chain then runs once when it closes.
    virtual bool ShowAdsReward(std::function<void(bool)> callback);
    virtual bool IsInterstitialAvailable();
    virtual AdsLoadState InterstitialLoadState();
    virtual bool IsRewardedVideoAvailable();
    virtual AdsLoadState RewardedVideoLoadState();
    virtual void AdsRequestCallback(AdsType type, bool result);
    virtual engine::Routine CRAutoRequestThread(AdsType type);
    virtual void RequestBannerAds();
    virtual void RequestInterstitialAds();
    virtual void RequestRewardAds();

    /// Appends a handler to the pending rewarded chain (runs after the caller's callback).
    void AddRewardCallback(std::function<void(bool)> callback);
    /// What to do when the ad of the next accepted show has opened (the impression). It runs
    /// at most once, and is dropped when the next show replaces it.
    void SetOpenedHandler(AdsType type, std::function<void()> handler);

    bool IsInited() const { return mInited; }
    BannerPosition GetBannerPosition() const { return mBannerPosition; }
    bool AdsEnabled(AdsType type) const { return mAdsEnable[static_cast<int>(type)]; }
    bool BannerVisibility() const { return mBannerVisibility; }
    bool InterstitialShowing() const { return mInterstitialShowing; }
    bool RewardedVideoShowing() const { return mRewardedVideoShowing; }
    bool HasPendingRewardCallback() const { return !mVideoRewardCallback.empty(); }

protected:
    bool mInited = false;
    std::shared_ptr<const IBaseAdapterConfig> mConfig;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    std::array<bool, 3> mAdsEnable{false, false, false};
    std::array<engine::RoutineId, 3> mAdsThreadHolder{0, 0, 0};
    bool mBannerVisibility = false;
    std::vector<std::function<void(bool)>> mVideoRewardCallback;
    std::function<void(bool)> mInterstitialEndCallback;
    bool mInterstitialShowing = false;
    bool mRewardedVideoShowing = false;
    std::function<void()> mRewardOpenedHandler, mInterstitialOpenedHandler;
};

}  // namespace obol
