#pragma once
// The local ad network. Settings (block "ads/standIn"):
//   mode          "fill" (ads load and show), "fail" (every load and show fails) or "silent"
//                 (rewarded videos are offered but nothing ever calls back)
//   loadSeconds   how long a load takes
//   showSeconds   the countdown of a full-screen ad; it then closes by itself unless
//                 autoClose is false (the close button of the on-screen ad closes it then)
// Every notice is delivered on the stand-in's own thread. The on-screen view (which ad shows,
// the countdown, the banner strip) is read by the renderer through CurrentView.
#include <atomic>
#include <memory>
#include <mutex>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/SdkThread.h"

namespace engine::sdk {
class AdOverlay;
}

namespace engine::sdk {

class AdNetworkStandIn : public IAdNetwork {
public:
    enum class Mode { Fill, Fail, Silent };
    enum class Showing { None, Interstitial, RewardedVideo };
    struct View {
        Showing showing = Showing::None;
        double secondsLeft = 0;  ///< countdown until the ad may be closed
        bool bannerVisible = false;
        bool bannerTop = false;
    };

    AdNetworkStandIn();
    ~AdNetworkStandIn() override;

    void Init(const std::string& appKey, const std::vector<std::string>& units) override;
    void SetListener(std::shared_ptr<AdNetworkListener> listener) override;
    void ShouldTrackNetworkState(bool track) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, bool top) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool paused) override;

    /// The close button: closes the full-screen ad (before the countdown ends: no reward).
    void Close();
    /// A tap on the showing ad, or on the banner when none shows.
    void Click();
    View CurrentView();
    void SetMode(Mode mode);
    void SetTimes(double loadSeconds, double showSeconds);
    void SetAutoClose(bool autoClose);
    bool Inited();
    /// Waits until the stand-in's thread has run everything due now (tests).
    void Flush() { mThread.Flush(); }

private:
    template <typename F, typename... A>
    void Notify(F AdNetworkListener::*member, A&&... args);
    void ScheduleRewardedLoad();
    void FinishShow(uint64_t generation, bool completed);

    std::mutex mMutex;
    std::shared_ptr<AdNetworkListener> mListener;
    Mode mMode = Mode::Fill;
    double mLoadSeconds = 1.0, mShowSeconds = 5.0;
    bool mAutoClose = true;
    bool mInited = false;
    bool mRewardedAvailable = false;
    bool mRewardedLoading = false;
    bool mInterstitialReady = false;
    bool mInterstitialLoading = false;
    bool mBannerLoaded = false, mBannerVisible = false, mBannerTop = false;
    bool mPaused = false;
    Showing mShowing = Showing::None;
    double mShowStart = 0;
    uint64_t mGeneration = 0;
    std::unique_ptr<AdOverlay> mOverlay;  // only when the platform draws
    SdkThread mThread;  // last: joined first on destruction
};

}  // namespace engine::sdk
