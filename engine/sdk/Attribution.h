#pragma once
// The attribution SDK as the game sees it. A real SDK adapter implements this interface;
// AttributionStandIn is the local one. Every operation may be called from any thread.
#include <map>
#include <string>

namespace engine::sdk {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Start(const std::string& key) = 0;
    /// The SDK's device id; empty before Start.
    virtual std::string DeviceId() = 0;
    virtual void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    /// The push-messaging token used for uninstall tracking.
    virtual void UpdateUninstallToken(const std::string& token) = 0;
};

}  // namespace engine::sdk
