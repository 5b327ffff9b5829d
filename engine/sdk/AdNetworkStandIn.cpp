/*
 * Imitates an ad network with flags and timers. Requests change the flags under mMutex and post
 * their outcome to mThread, which calls the listener after the configured delay. Rewarded videos
 * load after Init and again after each show, while interstitials and banners load only on request.
 * mShowing allows one full-screen ad at a time, and mGeneration lets the end of a show be told
 * from a late timer of an earlier one.
 */
#include "engine/sdk/AdNetworkStandIn.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/Settings.h"

namespace engine::sdk {

namespace {
// The countdown runs on the clock of the stand-in's thread, so a headless ad closes on the
// frame its countdown ends.
double Now() {
    return SdkThread::Now();
}
constexpr const char* kPlacement = "DefaultRewardedVideo";
}  // namespace

AdNetworkStandIn::AdNetworkStandIn() {
    std::string mode = Settings::String("/ads/standIn/mode", "fill");
    if (mode == "fail") mMode = Mode::Fail;
    else if (mode == "silent") mMode = Mode::Silent;
    else if (mode != "fill") Log::Error("[AdNetworkStandIn] unknown mode '{}' in the settings; using fill", mode);
    mLoadSeconds = Settings::Number("/ads/standIn/loadSeconds", 1.0);
    mShowSeconds = Settings::Number("/ads/standIn/showSeconds", 5.0);
    mAutoClose = Settings::Bool("/ads/standIn/autoClose", true);
}

// The render system was given a raw pointer to the overlay, so the pass is removed before the
// members are destroyed.
AdNetworkStandIn::~AdNetworkStandIn() {
    if (mOverlay) RenderSystem::I().RemoveScreenPass(mOverlay.get());
}

// Copies the listener pointer under the lock and calls the handler after releasing it. A handler
// can therefore call back into this class without deadlocking on mMutex, and the copy keeps the
// listener alive if SetListener replaces it during the call.
template <typename F, typename... A>
void AdNetworkStandIn::Notify(F AdNetworkListener::*member, A&&... args) {
    std::shared_ptr<AdNetworkListener> listener;
    {
        std::lock_guard lock(mMutex);
        listener = mListener;
    }
    if (listener && (listener.get()->*member)) (listener.get()->*member)(std::forward<A>(args)...);
}

void AdNetworkStandIn::Init(const std::string& appKey, const std::vector<std::string>& units) {
    // In a window the ad waits for its close button; headless it closes after its countdown.
    Platform* platform = Engine::platform();
    // The mOverlay test keeps a second Init from registering another pass. SetAutoClose locks
    // mMutex itself, so it has to be called before the locked block below; a std::mutex cannot be
    // locked twice by one thread.
    if (platform && !platform->headless() && !mOverlay) {
        mOverlay = std::make_unique<AdOverlay>(this);
        RenderSystem::I().AddScreenPass(mOverlay.get(), 2000);
        SetAutoClose(false);
    }
    {
        std::lock_guard lock(mMutex);
        if (appKey.empty()) Log::Warning("[AdNetworkStandIn] started without an app key");
        if (units.size() != 3) Log::Warning("[AdNetworkStandIn] expected three ad units, got {}", units.size());
        mInited = true;
        if (mMode == Mode::Silent) {
            mRewardedAvailable = true;  // offered, but the show never calls back
            return;
        }
    }
    ScheduleRewardedLoad();
}

// Starts a rewarded load unless one is running or a video is already waiting, so repeated calls
// give one load and one notice. In Fail mode it does nothing, which leaves videos unavailable and
// makes each show fail.
void AdNetworkStandIn::ScheduleRewardedLoad() {
    double delay;
    {
        std::lock_guard lock(mMutex);
        if (mMode != Mode::Fill || mRewardedLoading || mRewardedAvailable) return;
        mRewardedLoading = true;
        delay = mLoadSeconds;
    }
    // The flags change before the notice goes out, so a handler that asks IsRewardedVideoAvailable
    // at once sees the new state.
    mThread.Post(
        [this] {
            {
                std::lock_guard lock(mMutex);
                mRewardedLoading = false;
                mRewardedAvailable = true;
            }
            Notify(&AdNetworkListener::rewardedVideoAvailabilityChanged, true);
        },
        delay);
}

void AdNetworkStandIn::SetListener(std::shared_ptr<AdNetworkListener> listener) {
    std::lock_guard lock(mMutex);
    mListener = std::move(listener);
}

void AdNetworkStandIn::ShouldTrackNetworkState(bool) {}

bool AdNetworkStandIn::IsRewardedVideoAvailable() {
    std::lock_guard lock(mMutex);
    // A loaded video counts as unavailable while any full-screen ad is up, matching the condition
    // ShowRewardedVideo checks.
    return mRewardedAvailable && mShowing == Showing::None;
}

void AdNetworkStandIn::ShowRewardedVideo() {
    Mode mode;
    bool ok;
    uint64_t gen = 0;
    double showSeconds;
    {
        // Testing and claiming the ad happen under one lock, so of two simultaneous calls only one
        // can start the show. The other gets ok == false.
        std::lock_guard lock(mMutex);
        mode = mMode;
        ok = mRewardedAvailable && mShowing == Showing::None;
        if (ok) {
            mRewardedAvailable = false;
            mShowing = Showing::RewardedVideo;
            mShowStart = Now();
            gen = ++mGeneration;
        }
        showSeconds = mShowSeconds;
    }
    if (mode == Mode::Silent) return;
    if (!ok) {
        // The failure is posted instead of reported directly, so the handler runs on the SDK
        // thread and not inside the caller's own call.
        mThread.Post([this] { Notify(&AdNetworkListener::rewardedVideoShowFailed, AdError{509, "no ad to show"}); });
        return;
    }
    mThread.Post([this] {
        Notify(&AdNetworkListener::rewardedVideoAvailabilityChanged, false);
        Notify(&AdNetworkListener::rewardedVideoOpened);
        Notify(&AdNetworkListener::rewardedVideoStarted);
    });
    // The show's generation travels with the timer, so FinishShow can recognise a timer whose ad
    // has already been closed.
    mThread.Post([this, gen] { FinishShow(gen, true); }, showSeconds);
}

// Ends the current show, reached from the countdown timer and from Close. Whichever comes first
// clears mShowing and raises mGeneration, and the other then returns at the first test. For
// example, show 1 closed early moves the generation to 2 and the next show takes 3, so the old
// timer, still carrying 1, cannot end it.
void AdNetworkStandIn::FinishShow(uint64_t generation, bool completed) {
    Showing was;
    {
        std::lock_guard lock(mMutex);
        if (generation != mGeneration || mShowing == Showing::None) return;
        // The timer leaves the state untouched here, so the ad stays up with its countdown at zero
        // until Close is called.
        if (completed && !mAutoClose) return;  // waits for the close button
        was = mShowing;
        mShowing = Showing::None;
        ++mGeneration;
    }
    if (was == Showing::RewardedVideo) {
        // The reward depends on completion alone: an early close sends only the closed notice. The
        // reward goes out before the closed notice, and the next load starts after both.
        if (completed) {
            Notify(&AdNetworkListener::rewardedVideoEnded);
            Notify(&AdNetworkListener::rewardedVideoRewarded, std::string(kPlacement));
        }
        Notify(&AdNetworkListener::rewardedVideoClosed);
        ScheduleRewardedLoad();
    } else {
        Notify(&AdNetworkListener::interstitialClosed);
    }
}

// Decides from the clock whether the ad was watched to the end. With a 5 second show begun at 100,
// closing at 103 gives 3 >= 5, false and no reward; closing at 106 gives a completed show. A
// second tap before the job runs carries the same generation and is ignored by FinishShow.
void AdNetworkStandIn::Close() {
    uint64_t gen;
    bool completed;
    {
        std::lock_guard lock(mMutex);
        if (mShowing == Showing::None) return;
        gen = mGeneration;
        completed = Now() - mShowStart >= mShowSeconds;
        if (completed) mAutoClose = true;  // the countdown is over: close as if it ran out
    }
    mThread.Post([this, gen, completed] { FinishShow(gen, completed); });
}

// The target is fixed at the moment of the tap, so an ad that closes before the job runs still
// gets its click. A full-screen ad takes precedence over the banner, and with neither showing no
// notice is sent.
void AdNetworkStandIn::Click() {
    Showing showing;
    bool banner;
    {
        std::lock_guard lock(mMutex);
        showing = mShowing;
        banner = mBannerVisible && mBannerLoaded;
    }
    mThread.Post([this, showing, banner] {
        if (showing == Showing::RewardedVideo) Notify(&AdNetworkListener::rewardedVideoClicked, std::string(kPlacement));
        else if (showing == Showing::Interstitial) Notify(&AdNetworkListener::interstitialClicked);
        else if (banner) Notify(&AdNetworkListener::bannerClicked);
    });
}

// A call while a load is running or an ad is ready is ignored without a notice. The ready ad is
// used up by ShowInterstitial, after which a new load is accepted.
void AdNetworkStandIn::LoadInterstitial() {
    Mode mode;
    double delay;
    {
        std::lock_guard lock(mMutex);
        if (mInterstitialLoading || mInterstitialReady) return;
        mode = mMode;
        delay = mLoadSeconds;
        if (mode != Mode::Silent) mInterstitialLoading = true;
    }
    if (mode == Mode::Silent) return;
    // The mode is captured when the load starts, so a later SetMode does not change the outcome of
    // this one.
    mThread.Post(
        [this, mode] {
            {
                std::lock_guard lock(mMutex);
                mInterstitialLoading = false;
                mInterstitialReady = mode == Mode::Fill;
            }
            if (mode == Mode::Fill) Notify(&AdNetworkListener::interstitialReady);
            else Notify(&AdNetworkListener::interstitialLoadFailed, AdError{509, "no fill"});
        },
        delay);
}

bool AdNetworkStandIn::IsInterstitialReady() {
    std::lock_guard lock(mMutex);
    return mInterstitialReady;
}

// Follows the same claim and timer scheme as ShowRewardedVideo and shares mShowing and mGeneration
// with it, so neither kind can start over the other.
void AdNetworkStandIn::ShowInterstitial() {
    bool ok;
    uint64_t gen = 0;
    double showSeconds;
    {
        std::lock_guard lock(mMutex);
        ok = mInterstitialReady && mShowing == Showing::None;
        if (ok) {
            mInterstitialReady = false;
            mShowing = Showing::Interstitial;
            mShowStart = Now();
            gen = ++mGeneration;
        }
        showSeconds = mShowSeconds;
    }
    if (!ok) {
        mThread.Post([this] { Notify(&AdNetworkListener::interstitialShowFailed, AdError{509, "no ad to show"}); });
        return;
    }
    mThread.Post([this] {
        Notify(&AdNetworkListener::interstitialOpened);
        Notify(&AdNetworkListener::interstitialShowSucceeded);
    });
    mThread.Post([this, gen] { FinishShow(gen, true); }, showSeconds);
}

// Clears the loaded flag at once, so the previous banner disappears from CurrentView until the new
// load succeeds. Visibility is kept separately and survives the reload.
void AdNetworkStandIn::LoadBanner(BannerSize, bool top) {
    Mode mode;
    double delay;
    {
        std::lock_guard lock(mMutex);
        mBannerTop = top;
        mBannerLoaded = false;
        mode = mMode;
        delay = mLoadSeconds;
    }
    if (mode == Mode::Silent) return;
    mThread.Post(
        [this, mode] {
            {
                std::lock_guard lock(mMutex);
                mBannerLoaded = mode == Mode::Fill;
            }
            if (mode == Mode::Fill) Notify(&AdNetworkListener::bannerLoaded);
            else Notify(&AdNetworkListener::bannerLoadFailed, AdError{509, "no fill"});
        },
        delay);
}

// May be called before the load finishes: the banner appears once it is both visible and loaded.
void AdNetworkStandIn::DisplayBanner() {
    std::lock_guard lock(mMutex);
    mBannerVisible = true;
}

void AdNetworkStandIn::HideBanner() {
    std::lock_guard lock(mMutex);
    mBannerVisible = false;
}

void AdNetworkStandIn::OnApplicationPause(bool paused) {
    std::lock_guard lock(mMutex);
    mPaused = paused;
}

// Takes everything the overlay needs under one lock, so the ad kind and countdown belong to the
// same moment. With 5 seconds to show and 3.2 elapsed, secondsLeft is 1.8; past the end it stays
// at 0.
AdNetworkStandIn::View AdNetworkStandIn::CurrentView() {
    std::lock_guard lock(mMutex);
    View v;
    v.showing = mShowing;
    if (mShowing != Showing::None) {
        double left = mShowSeconds - (Now() - mShowStart);
        v.secondsLeft = left > 0 ? left : 0;
    }
    v.bannerVisible = mBannerVisible && mBannerLoaded;
    v.bannerTop = mBannerTop;
    return v;
}

void AdNetworkStandIn::SetMode(Mode mode) {
    std::lock_guard lock(mMutex);
    mMode = mode;
}

// Applies to loads and shows posted from now on; a delay already handed to the thread keeps its
// length.
void AdNetworkStandIn::SetTimes(double loadSeconds, double showSeconds) {
    std::lock_guard lock(mMutex);
    mLoadSeconds = loadSeconds;
    mShowSeconds = showSeconds;
}

void AdNetworkStandIn::SetAutoClose(bool autoClose) {
    std::lock_guard lock(mMutex);
    mAutoClose = autoClose;
}

bool AdNetworkStandIn::Inited() {
    std::lock_guard lock(mMutex);
    return mInited;
}

}  // namespace engine::sdk
