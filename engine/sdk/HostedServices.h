#pragma once
// The hosted-services SDK as the game sees it: a dependency check before first use, analytics
// events with typed parameters, remote configuration and the push-messaging token. A real SDK
// adapter implements this interface; HostedServicesStandIn is the local one. Completions and
// notices arrive on the SDK's own threads; every operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableInvalid = 2, UnavailableMissing = 3, UnavailablePermission = 4, UnavailableUpdating = 5, UnavailableOther = 6 };
const char* DependencyStatusName(DependencyStatus status);

/// The SDK's default application object (what initialisation hands back).
struct HostedApp {
    std::string projectId;
};

struct HostedParam {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

/// The SDK's standard event and parameter names.
namespace hosted_names {
inline constexpr const char* kEventLogin = "login";
inline constexpr const char* kEventTutorialBegin = "tutorial_begin";
inline constexpr const char* kEventTutorialComplete = "tutorial_complete";
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kParamCharacter = "character";
inline constexpr const char* kParamLevel = "level";
inline constexpr const char* kParamScore = "score";
inline constexpr const char* kParamVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParamValue = "value";
inline constexpr const char* kParamItemName = "item_name";
inline constexpr const char* kParamContentType = "content_type";
inline constexpr const char* kParamItemId = "item_id";
}  // namespace hosted_names

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
const char* FetchFailureReasonName(FetchFailureReason reason);

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    /// When a throttled fetch may be tried again: milliseconds since 1970-01-01 UTC.
    int64_t throttledEndTimeMs = 0;
};

using RemoteValue = std::variant<bool, int64_t, std::string>;

class IHostedServices {
public:
    virtual ~IHostedServices() = default;

    /// Checks (and tries to fix) what the SDK needs; done runs once, on an SDK thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// The default application; null before a successful check.
    virtual HostedApp* DefaultApp() = 0;

    // Analytics.
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<HostedParam>& params) = 0;

    // Remote configuration.
    virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults) = 0;
    /// Fetches the server values; done runs once, on an SDK thread, after GetInfo is updated.
    virtual void FetchAsync(std::function<void()> done) = 0;
    /// Makes the last fetched values the active ones; false when there was nothing new.
    virtual bool ActivateFetched() = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual int64_t GetLong(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual FetchInfo GetInfo() = 0;

    // Messaging. The handlers are called on an SDK thread; setting them again replaces them.
    virtual void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                                      std::function<void(const std::string& message)> onMessage) = 0;
};

}  // namespace engine::sdk
