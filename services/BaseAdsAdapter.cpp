/*
 * Runs one request coroutine per ad type and supplies neutral defaults for what a network adapter
 * overrides. StartAdsThread switches the coroutines on and off; the interstitial and rewarded ones
 * poll the virtual availability and load-state methods and request an ad when none is ready. The
 * show methods here only store callbacks and report that nothing started, so running them is left
 * to the derived adapter.
 */
#include "services/BaseAdsAdapter.h"

#include "engine/core/Log.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BaseAdsAdapter)
void BaseAdsAdapter::DescribeFields(engine::ComponentType<BaseAdsAdapter>&) {}

void BaseAdsAdapter::Init(const std::vector<std::any>&) { mInited = true; }

void BaseAdsAdapter::StartAdsThread(const std::array<bool, 3>& status) {
    // The loops read their first delay from mConfig, so it must be set before this call; without
    // it no flag changes.
    if (!mConfig) return;
    for (int i = 0; i < 3; ++i) {
        // A type whose state does not change is skipped, so repeating a call with the same status
        // never starts a second loop. The flag is set before the routine starts because the loop
        // ends itself when it finds the flag false.
        if (status[i] == mAdsEnable[i]) continue;
        mAdsEnable[i] = status[i];
        if (status[i]) {
            mAdsThreadHolder[i] = StartRoutine(CRAutoRequestThread(static_cast<AdsType>(i)));
        } else if (mAdsThreadHolder[i] != 0) {
            StopRoutine(mAdsThreadHolder[i]);
            mAdsThreadHolder[i] = 0;
        }
    }
}

void BaseAdsAdapter::SetBannerPosition(BannerPosition position) { mBannerPosition = position; }
void BaseAdsAdapter::ShowAdsBanner() { mBannerVisibility = true; }
void BaseAdsAdapter::HideAdsBanner() { mBannerVisibility = false; }

bool BaseAdsAdapter::ShowAdsInterstitial(std::function<void(bool)> callback) {
    mInterstitialEndCallback = std::move(callback);
    return false;
}

bool BaseAdsAdapter::ShowAdsReward(std::function<void(bool)> callback) {
    // The old chain is dropped without being called. AddRewardCallback therefore has to come after
    // the show call, or its handler is lost here.
    mVideoRewardCallback.clear();
    if (callback) mVideoRewardCallback.push_back(std::move(callback));
    return false;
}

bool BaseAdsAdapter::IsInterstitialAvailable() { return false; }
BaseAdsAdapter::AdsLoadState BaseAdsAdapter::InterstitialLoadState() { return AdsLoadState::Idle; }
bool BaseAdsAdapter::IsRewardedVideoAvailable() { return false; }
BaseAdsAdapter::AdsLoadState BaseAdsAdapter::RewardedVideoLoadState() { return AdsLoadState::Idle; }
void BaseAdsAdapter::AdsRequestCallback(AdsType, bool) {}
void BaseAdsAdapter::RequestBannerAds() {}
void BaseAdsAdapter::RequestInterstitialAds() {}
void BaseAdsAdapter::RequestRewardAds() {}

void BaseAdsAdapter::AddRewardCallback(std::function<void(bool)> callback) {
    if (callback) mVideoRewardCallback.push_back(std::move(callback));
}

void BaseAdsAdapter::SetOpenedHandler(AdsType type, std::function<void()> handler) {
    if (type == AdsType::RewardedVideo) mRewardOpenedHandler = std::move(handler);
    else if (type == AdsType::Interstitial) mInterstitialOpenedHandler = std::move(handler);
}

engine::Routine BaseAdsAdapter::CRAutoRequestThread(AdsType type) {
    using engine::WaitForSeconds;
    const int index = static_cast<int>(type);
    // Staggers the types by two seconds: with a first delay of 3, banners start after 3 seconds,
    // interstitials after 5 and rewarded videos after 7.
    co_await WaitForSeconds(mConfig->GetAdsFirstDelayTime() + 2.0f * static_cast<float>(index));
    while (true) {
        if (index < 0 || index > 2 || !mAdsEnable[index]) co_return;
        bool slept = false;
        switch (type) {
            case AdsType::Banner:
                RequestBannerAds();
                co_await WaitForSeconds(5.0f);
                break;
            case AdsType::Interstitial:
                while (mInterstitialShowing) {
                    co_await WaitForSeconds(1.0f);
                    slept = true;
                }
                while (IsInterstitialAvailable()) {
                    co_await WaitForSeconds(1.0f);
                    slept = true;
                }
                RequestInterstitialAds();
                // Only Downloading holds the loop here. Error adds a pause of five seconds before
                // the next try, and the other states go straight on.
                while (InterstitialLoadState() == AdsLoadState::Downloading) {
                    co_await WaitForSeconds(1.0f);
                    slept = true;
                }
                if (InterstitialLoadState() == AdsLoadState::Error) {
                    co_await WaitForSeconds(5.0f);
                    slept = true;
                }
                break;
            case AdsType::RewardedVideo:
                while (mRewardedVideoShowing) co_await WaitForSeconds(1.0f);
                while (IsRewardedVideoAvailable()) co_await WaitForSeconds(1.0f);
                RequestRewardAds();
                while (RewardedVideoLoadState() == AdsLoadState::Downloading) co_await WaitForSeconds(1.0f);
                if (RewardedVideoLoadState() == AdsLoadState::Error) co_await WaitForSeconds(5.0f);
                break;
            default:
                engine::Log::Error("Missing request function for ads type {}", AdsTypeName(type));
                break;
        }
        // Guarantees a wait in every pass. Without it, an adapter whose states stay Idle would
        // loop forever within one frame. Banner passes leave slept false, so their requests are
        // six seconds apart.
        if (!slept) co_await WaitForSeconds(1.0f);
    }
}

}  // namespace obol
