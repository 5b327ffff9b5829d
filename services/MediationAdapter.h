#pragma once
// MediationAdapter: the adapter over the ad-mediation SDK. It loads banners and interstitials,
// shows the three kinds of ad, keeps the load states and decides whether a rewarded video was
// earned. Each of the SDK's 21 notices arrives on the SDK's thread and only posts a one-step
// routine to the MainThreadDispatcher; all state changes happen there, in arrival order.
#include <memory>

#include "engine/sdk/AdNetwork.h"
#include "services/BaseAdsAdapter.h"

namespace obol {

class MediationAdapter : public BaseAdsAdapter {
    OBOL_COMPONENT(MediationAdapter)
public:
    std::shared_ptr<const MediationAdapterConfig> Config;

    void Init(const std::vector<std::any>& parameters) override;
    void StartAdsThread(const std::array<bool, 3>& status) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(std::function<void(bool)> callback) override;
    bool ShowAdsReward(std::function<void(bool)> callback) override;
    bool IsInterstitialAvailable() override;
    bool IsRewardedVideoAvailable() override;
    void RequestBannerAds() override;
    void RequestInterstitialAds() override;

    AdsLoadState BannerLoadState() const { return mBannerLoadState; }
    AdsLoadState InterstitialSdkLoadState() const { return mInterstitialLoadState; }
    bool HaveRewarded() const { return mHaveRewarded; }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The notice routines, run on the main thread.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClickedEvent();
    void InterstitialAdLoadSuccessEvent();
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent();
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent();
    void BannerAdClickedEvent();

    engine::Routine CRAdsRewardInsurance();

private:
    std::shared_ptr<engine::sdk::IAdNetwork> Sdk();
    AdsLoadState mBannerLoadState = AdsLoadState::Idle;
    AdsLoadState mInterstitialLoadState = AdsLoadState::Idle;
    bool mHaveRewarded = false;
    std::shared_ptr<engine::sdk::IAdNetwork> mSdk;
    std::shared_ptr<engine::sdk::AdNetworkListener> mListener;
};

}  // namespace obol
