/*
 * Turns load and show requests into ad SDK calls, and the SDK's notices into state changes and
 * callbacks. Init must succeed first: it takes the configuration, installs the listener and sets
 * mInited, without which no request reaches the SDK. A show call stores its callback and returns;
 * the answer comes later, when the matching notice runs on the main thread. For a rewarded video,
 * the reward notice or a countdown sets mHaveRewarded, and the closing notice passes that flag to
 * the stored callbacks.
 */
#include "services/MediationAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "framework/MainThreadDispatcher.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MediationAdapter)
void MediationAdapter::DescribeFields(engine::ComponentType<MediationAdapter>&) {}

namespace {
using Self = std::shared_ptr<engine::Ref<MediationAdapter>>;

// The one-step routine of a notice: its work in the frame the dispatcher starts it, then one
// frame of waiting. The adapter may be gone by then; the work is skipped.
engine::Routine CRNotice(Self self, std::function<void(MediationAdapter&)> work) {
    if (MediationAdapter* a = self->get()) work(*a);
    co_await engine::NextFrame();
}

// Called on the SDK's thread: builds the routine object and queues it, touching nothing else.
void Post(const Self& self, std::function<void(MediationAdapter&)> work) {
    Corvid::MainThreadDispatcher::Enqueue(CRNotice(self, std::move(work)));
}
}  // namespace

std::shared_ptr<engine::sdk::IAdNetwork> MediationAdapter::Sdk() {
    // Fetched on first use and then kept, so a null mSdk means that the SDK was not used by this
    // adapter.
    if (!mSdk) mSdk = engine::sdk::Sdk::Ads();
    return mSdk;
}

void MediationAdapter::Init(const std::vector<std::any>& parameters) {
    std::shared_ptr<const MediationAdapterConfig> config;
    if (!parameters.empty()) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: a shared_ptr to a non-const config, such as FromJson returns, has to be
        // converted before it is put into the parameters.
        if (auto* c = std::any_cast<std::shared_ptr<const MediationAdapterConfig>>(&parameters[0])) config = *c;
    }
    if (!config) {
        engine::Log::Error("[MediationAdapter] Init needs a MediationAdapterConfig; the ads stay off");
        return;
    }
    mConfig = config;
    Config = config;
    Corvid::MainThreadDispatcher::ExpectPlaced("MediationAdapter");  // the first notice is posted to it

    auto sdk = Sdk();
    sdk->Init(Config->Platform().AppId, {Config->RewardedUnit, Config->InterstitialUnit, Config->BannerUnit});

    // The handlers copy only this shared pointer on the SDK's thread; the Ref inside it is read
    // later, in CRNotice on the main thread.
    Self self = std::make_shared<engine::Ref<MediationAdapter>>(this);
    auto l = std::make_shared<engine::sdk::AdNetworkListener>();
    using A = MediationAdapter;
    l->rewardedVideoOpened = [self] { Post(self, [](A& a) { a.RewardedVideoAdOpenedEvent(); }); };
    l->rewardedVideoClosed = [self] { Post(self, [](A& a) { a.RewardedVideoAdClosedEvent(); }); };
    l->rewardedVideoAvailabilityChanged = [self](bool v) {
        Post(self, [v](A& a) { a.RewardedVideoAvailabilityChangedEvent(v); });
    };
    // A notice with an empty body changes nothing here, but its routine still goes through the
    // dispatcher.
    l->rewardedVideoStarted = [self] { Post(self, [](A&) {}); };
    l->rewardedVideoEnded = [self] { Post(self, [](A&) {}); };
    l->rewardedVideoRewarded = [self](const std::string&) { Post(self, [](A& a) { a.RewardedVideoAdRewardedEvent(); }); };
    l->rewardedVideoShowFailed = [self](const engine::sdk::AdError&) { Post(self, [](A&) {}); };
    l->rewardedVideoClicked = [self](const std::string&) { Post(self, [](A& a) { a.RewardedVideoAdClickedEvent(); }); };
    l->interstitialReady = [self] { Post(self, [](A& a) { a.InterstitialAdLoadSuccessEvent(); }); };
    l->interstitialLoadFailed = [self](const engine::sdk::AdError&) {
        Post(self, [](A& a) { a.InterstitialAdLoadFailedEvent(); });
    };
    l->interstitialShowSucceeded = [self] { Post(self, [](A&) {}); };
    l->interstitialShowFailed = [self](const engine::sdk::AdError&) {
        Post(self, [](A& a) { a.InterstitialAdShowFailedEvent(); });
    };
    l->interstitialClicked = [self] { Post(self, [](A& a) { a.InterstitialAdClickedEvent(); }); };
    l->interstitialOpened = [self] { Post(self, [](A& a) { a.InterstitialAdOpenedEvent(); }); };
    l->interstitialClosed = [self] { Post(self, [](A& a) { a.InterstitialAdClosedEvent(); }); };
    l->bannerLoaded = [self] { Post(self, [](A& a) { a.BannerAdLoadedEvent(); }); };
    l->bannerLoadFailed = [self](const engine::sdk::AdError&) { Post(self, [](A& a) { a.BannerAdLoadFailedEvent(); }); };
    l->bannerClicked = [self] { Post(self, [](A& a) { a.BannerAdClickedEvent(); }); };
    l->bannerScreenPresented = [self] { Post(self, [](A&) {}); };
    l->bannerScreenDismissed = [self] { Post(self, [](A&) {}); };
    l->bannerLeftApplication = [self] { Post(self, [](A&) {}); };
    mListener = l;
    sdk->SetListener(l);
    sdk->ShouldTrackNetworkState(true);
    // Set last, so the guarded calls stay closed until the SDK is started and the listener is in
    // place.
    mInited = true;
}

void MediationAdapter::StartAdsThread(const std::array<bool, 3>& status) {
    BaseAdsAdapter::StartAdsThread(status);
    // Rewarded videos are never requested here: their availability comes from the SDK alone.
    mAdsEnable[static_cast<int>(AdsType::RewardedVideo)] = false;
}

void MediationAdapter::SetBannerPosition(BannerPosition position) {
    mBannerPosition = position;
    RequestBannerAds();
}

void MediationAdapter::RequestBannerAds() {
    if (!mInited) return;
    // Idle and Error are the two states that lead to a load, so a failed banner can be asked for
    // again, while one that is loading or loaded is not requested twice.
    if (mBannerLoadState != AdsLoadState::Idle && mBannerLoadState != AdsLoadState::Error) return;
    Sdk()->LoadBanner(engine::sdk::BannerSize::Smart, IsTopBannerPosition(mBannerPosition));
    mBannerLoadState = AdsLoadState::Downloading;
}

void MediationAdapter::RequestInterstitialAds() {
    if (!mInited) return;
    // The SDK is asked for readiness, not the stored state: an ad marked Loaded that is no longer
    // ready is loaded again, and so is one that failed.
    if (Sdk()->IsInterstitialReady() || mInterstitialLoadState == AdsLoadState::Downloading) return;
    engine::Log::Info("Download Interstitial");
    mInterstitialLoadState = AdsLoadState::Downloading;
    Sdk()->LoadInterstitial();
}

void MediationAdapter::ShowAdsBanner() {
    // Recorded before the mInited test, so a request made too early is kept and
    // BannerAdLoadedEvent can carry it out.
    mBannerVisibility = true;
    if (!mInited) return;
    Sdk()->DisplayBanner();
    if (mBannerLoadState == AdsLoadState::Loaded) AdsManager::EventOnBannerAdsChanged.Invoke(true);
}

void MediationAdapter::HideAdsBanner() {
    mBannerVisibility = false;
    if (mInited) Sdk()->HideBanner();
    AdsManager::EventOnBannerAdsChanged.Invoke(false);
}

bool MediationAdapter::ShowAdsInterstitial(std::function<void(bool)> callback) {
    // On false the callback is dropped without being called, so the caller must act on the return
    // value.
    if (!IsInterstitialAvailable()) return false;
    mInterstitialEndCallback = std::move(callback);
    Sdk()->ShowInterstitial();
    return true;
}

bool MediationAdapter::ShowAdsReward(std::function<void(bool)> callback) {
    if (!IsRewardedVideoAvailable()) return false;
    // Callbacks left from an earlier show are discarded, so they cannot receive this video's
    // result.
    mVideoRewardCallback.clear();
    if (callback) mVideoRewardCallback.push_back(std::move(callback));
    Sdk()->ShowRewardedVideo();
    return true;
}

bool MediationAdapter::IsInterstitialAvailable() { return mInited && Sdk()->IsInterstitialReady(); }
bool MediationAdapter::IsRewardedVideoAvailable() { return mInited && Sdk()->IsRewardedVideoAvailable(); }

void MediationAdapter::OnApplicationPause(bool paused) {
    if (mInited) Sdk()->OnApplicationPause(paused);
}

void MediationAdapter::OnDestroy() {
    // Tests mSdk directly, because Sdk() would fetch the SDK just to detach from it. Notices
    // already queued are covered by the check in CRNotice.
    if (mSdk && mListener) mSdk->SetListener(nullptr);
    mListener.reset();
}

// ---- notices ----

void MediationAdapter::RewardedVideoAdOpenedEvent() {
    mHaveRewarded = false;
    mInterstitialShowing = true;
    mRewardedVideoShowing = true;
    // Started after the flags are set: the routine ends at once when mRewardedVideoShowing is
    // false, and an earlier mHaveRewarded would count for this video.
    StartRoutine(CRAdsRewardInsurance());
    if (auto opened = std::exchange(mRewardOpenedHandler, nullptr)) opened();
}

void MediationAdapter::RewardedVideoAdClosedEvent() {
    // The chain is taken out before it runs, so a callback that starts the next video keeps
    // its own chain.
    auto chain = std::move(mVideoRewardCallback);
    mVideoRewardCallback.clear();
    // Copied once, so every callback in the chain gets the same answer even if one of them changes
    // the flag.
    bool earned = mHaveRewarded;
    for (auto& cb : chain)
        if (cb) cb(earned);
    mHaveRewarded = false;
    mInterstitialShowing = false;
    mRewardedVideoShowing = false;
}

// The argument is not needed, as IsRewardedVideoAvailable asks the SDK each time.
void MediationAdapter::RewardedVideoAvailabilityChangedEvent(bool) { InternalEventOnRewardAdsChanged.Invoke(); }
void MediationAdapter::RewardedVideoAdRewardedEvent() { mHaveRewarded = true; }
void MediationAdapter::RewardedVideoAdClickedEvent() { TrackingManager::I().TrackAdsClick(AdsType::RewardedVideo); }
void MediationAdapter::InterstitialAdLoadSuccessEvent() { mInterstitialLoadState = AdsLoadState::Loaded; }
void MediationAdapter::InterstitialAdLoadFailedEvent() { mInterstitialLoadState = AdsLoadState::Error; }

void MediationAdapter::InterstitialAdShowFailedEvent() {
    // Dropped because this ad did not open; otherwise the handler would run when a later one does.
    mInterstitialOpenedHandler = nullptr;
    if (auto cb = std::exchange(mInterstitialEndCallback, nullptr)) cb(false);
}

void MediationAdapter::InterstitialAdClickedEvent() { TrackingManager::I().TrackAdsClick(AdsType::Interstitial); }

void MediationAdapter::InterstitialAdOpenedEvent() {
    mInterstitialShowing = true;
    if (auto opened = std::exchange(mInterstitialOpenedHandler, nullptr)) opened();
}

void MediationAdapter::InterstitialAdClosedEvent() {
    auto cb = std::exchange(mInterstitialEndCallback, nullptr);
    // The showing flag is still set while the callback runs and falls only afterwards.
    if (cb) cb(true);
    mInterstitialShowing = false;
    mInterstitialLoadState = AdsLoadState::Idle;
}

void MediationAdapter::BannerAdLoadedEvent() {
    // Must precede ShowAdsBanner, which announces the banner only in the Loaded state.
    mBannerLoadState = AdsLoadState::Loaded;
    if (mBannerVisibility) ShowAdsBanner();
}

void MediationAdapter::BannerAdLoadFailedEvent() { mBannerLoadState = AdsLoadState::Error; }
void MediationAdapter::BannerAdClickedEvent() { TrackingManager::I().TrackAdsClick(AdsType::Banner); }

// Grants the reward after a long enough viewing even if no reward notice comes. The count falls by
// one fixed step per frame, so the wait is measured in frames: with a step of 0.02 it takes about
// 20 / 0.02 = 1,000 frames, whatever the frame rate.
engine::Routine MediationAdapter::CRAdsRewardInsurance() {
    float count = 20.0f;
    while (true) {
        // Tested before the count falls, so a video closed since the last frame is no longer
        // marked as earned.
        if (count <= 0.0f || !mRewardedVideoShowing) co_return;
        // The fixed-step interval, the same every frame, not this frame's duration.
        count -= engine::Time::fixedDeltaTime;
        if (count <= 0.0f) mHaveRewarded = true;
        co_await engine::NextFrame();
    }
}

}  // namespace obol
