#pragma once
// IAnalytic: one analytics back end behind the tracking manager.
#include <string>
#include <vector>

#include "services/AnalyticsTypes.h"

namespace obol {

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool value) = 0;
    /// Starts the back end; what args holds is the back end's own contract.
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const EventParams& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace obol
