/*
 * Fetches remote values and decides when the next fetch may start. Start sets the defaults and
 * waits for the SDK, Init hands them over and makes the first fetch, and FetchComplete records the
 * outcome and posts the follow-up work to the main thread. The SDK callbacks hold the shared
 * FetchState instead of the component, so a late completion still has valid memory to work on.
 */
#include "services/HostedRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "framework/DateTime.h"
#include "framework/MainThreadDispatcher.h"
#include "framework/Utility.h"
#include "services/HostedInstance.h"
#include "services/TrackingManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(HostedRemoteConfig)
void HostedRemoteConfig::DescribeFields(engine::ComponentType<HostedRemoteConfig>&) {}

HostedRemoteConfig::HostedRemoteConfig() : mState(std::make_shared<FetchState>()) {}

void HostedRemoteConfig::SetupDefaultConfig() {}
void HostedRemoteConfig::UpdateGameParams() {}

void HostedRemoteConfig::SetSdkDefaults(std::map<std::string, engine::sdk::RemoteValue> defaults) {
    std::lock_guard lock(mState->mutex);
    mState->defaults = std::move(defaults);
}

double HostedRemoteConfig::LastLoadTime() const {
    std::lock_guard lock(mState->mutex);
    return mState->lastLoadTime;
}

void HostedRemoteConfig::Start() {
    mState->owner = this;
    Corvid::MainThreadDispatcher::ExpectPlaced("HostedRemoteConfig");  // the completion posts to it
    // Must come before the SDK request: when the SDK is already up, Init runs inside that call and
    // copies the defaults straight away.
    SetupDefaultConfig();
    auto state = mState;
    HostedInstance::ChecAndTryInit([state] { Init(state); });
}

void HostedRemoteConfig::OnApplicationPause(bool paused) {
    if (!paused) FetchDataAsync();
}

bool HostedRemoteConfig::FetchDataAsync() { return Fetch(mState); }

void HostedRemoteConfig::Init(const std::shared_ptr<FetchState>& state) {
    std::map<std::string, engine::sdk::RemoteValue> defaults;
    {
        std::lock_guard lock(state->mutex);
        defaults = state->defaults;
    }
    engine::sdk::Sdk::Hosted()->SetDefaults(defaults);
    // Set after the defaults are in place and before Fetch, which refuses to run without it.
    state->inited.store(true);
    Fetch(state);
}

bool HostedRemoteConfig::Fetch(const std::shared_ptr<FetchState>& state) {
    if (!state->inited.load()) return false;
    {
        std::lock_guard lock(state->mutex);
        // Tested and set under one lock, so two threads cannot both start a fetch.
        if (state->isLoading.load()) return false;
        // With a last load time of 1,000, calls are refused until 44,200. The large negative
        // initial value lets the first fetch through.
        if (state->lastLoadTime + kFetchInterval > Corvid::Utility::GetCurrentTimeSecond()) return false;
        state->isLoading.store(true);
    }
    // Called without the mutex, which FetchComplete locks itself.
    engine::sdk::Sdk::Hosted()->FetchAsync([state] { FetchComplete(state); });
    return true;
}

void HostedRemoteConfig::FetchComplete(const std::shared_ptr<FetchState>& state) {
    auto sdk = engine::sdk::Sdk::Hosted();
    engine::sdk::FetchInfo info = sdk->GetInfo();
    double now = Corvid::Utility::GetCurrentTimeSecond();
    using engine::sdk::FetchFailureReason;
    using engine::sdk::FetchStatus;
    std::lock_guard lock(state->mutex);
    switch (info.lastFetchStatus) {
        case FetchStatus::Success: {
            sdk->ActivateFetched();
            Corvid::MainThreadDispatcher::Enqueue([state] {
                // The owner may be gone when the main thread gets here; the update is then
                // skipped.
                if (HostedRemoteConfig* owner = state->owner.get()) owner->UpdateGameParams();
            });
            state->lastLoadTime = now;
            break;
        }
        case FetchStatus::Failure: {
            std::string reason = engine::sdk::FetchFailureReasonName(info.failureReason);
            Corvid::MainThreadDispatcher::Enqueue(
                [reason] { TrackingManager::I().TrackEvent("REMOTE_CONFIG_FAIL", "reason", reason); });
            if (info.failureReason == FetchFailureReason::Throttled) {
                auto end = Corvid::DateTime::FromUnixSeconds(static_cast<double>(info.throttledEndTimeMs) / 1000.0);
                state->lastLoadTime = end.TotalSeconds();
            } else if (info.failureReason == FetchFailureReason::Error) {
                state->lastLoadTime = now + kRetryDelay;
            }
            break;
        }
        case FetchStatus::Pending: state->lastLoadTime = now + kRetryDelay; break;
    }
    // Cleared last, still under the lock, so the next Fetch sees the new load time together with
    // the free flag.
    state->isLoading.store(false);
}

}  // namespace obol
