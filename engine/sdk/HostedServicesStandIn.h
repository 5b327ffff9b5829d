#pragma once
// The local hosted-services SDK. Settings (block "hosted"):
//   projectId             the hosted project
//   dependencyStatus      name of the status the dependency check answers ("Available")
//   initDelaySeconds      how long the check takes
//   remoteConfig.url      server values from this address (a JSON object), else
//   remoteConfig.file     from this file (relative to the data folder); a missing file
//                         means "no server values"
//   remoteConfig.simulate "error", "throttled" or "pending" makes every fetch end so
//   remoteConfig.throttleSeconds  the throttle length of a simulated throttled fetch
// Analytics events go as JSON lines to "hosted_analytics.jsonl" in the data folder.
// Completions and notices run on the stand-in's own thread.
#include <map>
#include <memory>
#include <mutex>

#include "engine/sdk/HostedServices.h"
#include "engine/resources/JsonTypes.h"
#include "engine/sdk/SdkThread.h"

namespace engine::sdk {

class HostedServicesStandIn : public IHostedServices {
public:
    static constexpr const char* kFileName = "hosted_analytics.jsonl";

    HostedServicesStandIn();
    ~HostedServicesStandIn() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    HostedApp* DefaultApp() override;

    void SetUserId(const std::string& userId) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<HostedParam>& params) override;

    void SetDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    void FetchAsync(std::function<void()> done) override;
    bool ActivateFetched() override;
    bool GetBool(const std::string& key) override;
    int64_t GetLong(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    FetchInfo GetInfo() override;

    void SetMessagingHandlers(std::function<void(const std::string&)> onToken,
                              std::function<void(const std::string&)> onMessage) override;

    /// Delivers a push message to the messaging handler (tests, tools).
    void PostMessage(const std::string& message);
    /// Waits until the stand-in's thread has run everything due now (tests).
    void Flush() { mThread.Flush(); }

private:
    void DoFetch();
    /// The active value of key as JSON: the fetched one, else the default, else null.
    json ActiveValue(const std::string& key);

    std::mutex mMutex;
    std::unique_ptr<HostedApp> mApp;
    std::string mUserId;
    bool mCollection = false;
    std::map<std::string, RemoteValue> mDefaults;
    json mFetched = json::object();
    bool mHasFetched = false;
    json mActive = json::object();
    FetchInfo mInfo;
    std::function<void(const std::string&)> mOnToken, mOnMessage;
    std::string mToken;
    JsonLinesFile mFile{kFileName};
    SdkThread mThread;  // last: joined first on destruction
};

}  // namespace engine::sdk
