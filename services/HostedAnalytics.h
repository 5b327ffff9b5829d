#pragma once
// HostedAnalytics: the back end that sends every game event to the hosted analytics service.
// Events sent before the hosted SDK is ready are dropped, not queued.
#include <atomic>

#include "services/IAnalytic.h"

namespace obol {

class HostedAnalytics : public IAnalytic {
public:
    bool InitSuccess() const override { return mInitSuccess->load(); }
    void SetInitSuccess(bool value) override { mInitSuccess->store(value); }
    /// args are unused. The SDK part runs once the hosted SDK is ready (maybe on its thread).
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const EventParams& parameters) override;
    void ApplicationOnPause(bool) override {}

private:
    // Shared with the start-up callback, which may run on the SDK's thread after this is gone.
    std::shared_ptr<std::atomic<bool>> mInitSuccess = std::make_shared<std::atomic<bool>>(false);
    std::string mUDID;
};

}  // namespace obol
