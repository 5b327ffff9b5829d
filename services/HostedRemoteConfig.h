#pragma once
// HostedRemoteConfig: remote configuration over the hosted SDK. It sets the defaults once the
// SDK is ready, fetches at most once per 43,200 s (also on every return from a pause) and hands
// fetched values to the game on the main thread.
//
// Threads: the SDK-ready continuation and the fetch completion run on the SDK's thread. They
// touch only the shared fetch state (guarded) and the SDK; the game's properties change only
// in UpdateGameParams, and the failure event is sent, on the main thread via the dispatcher.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "engine/resources/ComponentRegistry.h"
#include "engine/sdk/HostedServices.h"

namespace obol {

class HostedRemoteConfig : public engine::Component {
    OBOL_COMPONENT(HostedRemoteConfig)
public:
    static constexpr double kFetchInterval = 43200.0;
    static constexpr double kRetryDelay = 300.0;
    static constexpr double kInitialLoadTime = -999999999.0;

    HostedRemoteConfig();

    /// Main thread, when the component starts: sets the game's properties to their defaults
    /// and names the SDK defaults (SetSdkDefaults). The base names none.
    virtual void SetupDefaultConfig();
    /// Main thread, after each successful fetch: reads the activated values.
    virtual void UpdateGameParams();

    /// Starts a fetch when the gate allows it (inited, none running, 43,200 s since the last
    /// load time); returns whether one was started. Any thread.
    bool FetchDataAsync();

    bool IsInited() const { return mState->inited.load(); }
    bool IsLoading() const { return mState->isLoading.load(); }
    /// On the scale of Utility::GetCurrentTimeSecond.
    double LastLoadTime() const;

    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void SetSdkDefaults(std::map<std::string, engine::sdk::RemoteValue> defaults);

private:
    struct FetchState {
        std::atomic<bool> inited{false};
        std::atomic<bool> isLoading{false};
        mutable std::mutex mutex;
        double lastLoadTime = kInitialLoadTime;
        std::map<std::string, engine::sdk::RemoteValue> defaults;
        engine::Ref<HostedRemoteConfig> owner;  // read on the main thread only
    };
    static void Init(const std::shared_ptr<FetchState>& state);
    static bool Fetch(const std::shared_ptr<FetchState>& state);
    static void FetchComplete(const std::shared_ptr<FetchState>& state);
    std::shared_ptr<FetchState> mState;
};

}  // namespace obol
