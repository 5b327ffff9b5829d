#pragma once
// AttributionAnalytics: the back end for the attribution service (ad-view and ad-click events).
// It stays off when the developer key or the app id is empty.
#include <optional>

#include "engine/core/Event.h"
#include "services/IAnalytic.h"

namespace obol {

class AttributionAnalytics : public IAnalytic {
public:
    bool InitSuccess() const override { return mInitSuccess; }
    void SetInitSuccess(bool value) override { mInitSuccess = value; }
    /// args: [developer key, app id].
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const EventParams& parameters) override;
    void ApplicationOnPause(bool) override {}
    /// The SDK's device id when started, else empty.
    std::optional<std::string> UDID() const;

private:
    bool mInitSuccess = false;
    engine::Subscription mTokenSub;
};

}  // namespace obol
