#pragma once
// The ad-mediation SDK as the game sees it: initialisation with an app key and ad units,
// rewarded video, interstitial and banner, and 21 notices delivered on the SDK's own thread.
// A real SDK adapter implements this interface; AdNetworkStandIn is the local one. Every
// operation may be called from any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

struct AdError {
    int code = 0;
    std::string message;
};

enum class BannerSize { Smart = 0 };

/// The 21 notices. Each handler is called on the SDK's thread; an unset handler is skipped.
struct AdNetworkListener {
    std::function<void()> rewardedVideoOpened;
    std::function<void()> rewardedVideoClosed;
    std::function<void(bool available)> rewardedVideoAvailabilityChanged;
    std::function<void()> rewardedVideoStarted;
    std::function<void()> rewardedVideoEnded;
    std::function<void(const std::string& placement)> rewardedVideoRewarded;
    std::function<void(const AdError&)> rewardedVideoShowFailed;
    std::function<void(const std::string& placement)> rewardedVideoClicked;
    std::function<void()> interstitialReady;
    std::function<void(const AdError&)> interstitialLoadFailed;
    std::function<void()> interstitialShowSucceeded;
    std::function<void(const AdError&)> interstitialShowFailed;
    std::function<void()> interstitialClicked;
    std::function<void()> interstitialOpened;
    std::function<void()> interstitialClosed;
    std::function<void()> bannerLoaded;
    std::function<void(const AdError&)> bannerLoadFailed;
    std::function<void()> bannerClicked;
    std::function<void()> bannerScreenPresented;
    std::function<void()> bannerScreenDismissed;
    std::function<void()> bannerLeftApplication;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    /// units: rewarded video, interstitial, banner, in that order.
    virtual void Init(const std::string& appKey, const std::vector<std::string>& units) = 0;
    /// Replaces the notice handlers (null: no notices). Notices already being delivered may
    /// still reach the old handlers once.
    virtual void SetListener(std::shared_ptr<AdNetworkListener> listener) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadBanner(BannerSize size, bool top) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace engine::sdk
