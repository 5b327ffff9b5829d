#pragma once
// The local attribution SDK: events go as JSON lines to "attribution_events.jsonl" in the data
// folder. The device id is derived from the installation's device id once started.
#include <mutex>

#include "engine/sdk/Attribution.h"
#include "engine/sdk/SdkThread.h"

namespace engine::sdk {

class AttributionStandIn : public IAttribution {
public:
    static constexpr const char* kFileName = "attribution_events.jsonl";

    void SetDeveloperKey(const std::string& key) override;
    void SetAppId(const std::string& appId) override;
    void Start(const std::string& key) override;
    std::string DeviceId() override;
    void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void UpdateUninstallToken(const std::string& token) override;

    std::string UninstallToken();

private:
    std::mutex mMutex;
    std::string mKey, mAppId, mDeviceId, mToken;
    bool mStarted = false;
    JsonLinesFile mFile{kFileName};
};

}  // namespace engine::sdk
