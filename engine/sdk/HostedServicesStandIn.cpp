/*
 * Answers hosted-services calls from settings, a local file or an HTTP address, with one worker
 * thread running the completions. A successful dependency check creates the application object;
 * before that, events are dropped and no push token is delivered. Remote values move in stages:
 * DoFetch parses them into mFetched, ActivateFetched copies them to mActive, and the getters look
 * there before the defaults. mMutex guards the shared state and is released before callbacks, file
 * writes and network reads, so a callback may call straight back in.
 */
#include "engine/sdk/HostedServicesStandIn.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/sdk/Settings.h"

namespace engine::sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Invalid";
}

namespace {
// Inverts DependencyStatusName by trying values 0 to 6 in turn. The loop bound must follow the
// enum: a new status 7 would be reported as unknown until it is raised.
DependencyStatus StatusFromName(const std::string& name) {
    for (int i = 0; i <= 6; ++i)
        if (name == DependencyStatusName(static_cast<DependencyStatus>(i))) return static_cast<DependencyStatus>(i);
    Log::Error("[HostedStandIn] unknown dependency status '{}' in the settings; using UnavailableOther", name);
    return DependencyStatus::UnavailableOther;
}

// Wall-clock time, because the throttle end is an absolute UTC time; a steady clock has no fixed
// epoch.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

HostedServicesStandIn::HostedServicesStandIn() = default;
HostedServicesStandIn::~HostedServicesStandIn() = default;

void HostedServicesStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Settings are read on the calling thread, so changing them during the delay does not alter a
    // check already posted.
    double delay = Settings::Number("/hosted/initDelaySeconds", 0.1);
    DependencyStatus status = StatusFromName(Settings::String("/hosted/dependencyStatus", "Available"));
    std::string project = Settings::String("/hosted/projectId", "");
    mThread.Post(
        [this, status, project, done = std::move(done)] {
            if (status == DependencyStatus::Available) {
                std::lock_guard lock(mMutex);
                if (!mApp) mApp = std::make_unique<HostedApp>(HostedApp{project});
            }
            if (done) done(status);
        },
        delay);
}

HostedApp* HostedServicesStandIn::DefaultApp() {
    std::lock_guard lock(mMutex);
    return mApp.get();
}

void HostedServicesStandIn::SetUserId(const std::string& userId) {
    std::lock_guard lock(mMutex);
    mUserId = userId;
}

void HostedServicesStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mMutex);
    mCollection = enabled;
}

void HostedServicesStandIn::LogEvent(const std::string& name, const std::vector<HostedParam>& params) {
    json line = {{"event", name}};
    {
        std::lock_guard lock(mMutex);
        // Collection starts off, so events logged before it is enabled are lost, not queued.
        if (!mApp || !mCollection) return;
        line["user"] = mUserId;
    }
    // Starting from an object makes an event without parameters write {} instead of null. The
    // visit keeps each value's type: an int64_t 5 is written as 5, a string as "5".
    json p = json::object();
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    line["params"] = std::move(p);
    mFile.Append(line.dump());
}

void HostedServicesStandIn::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    std::lock_guard lock(mMutex);
    mDefaults = defaults;
}

void HostedServicesStandIn::FetchAsync(std::function<void()> done) {
    // done also runs after a failed fetch; callers learn the outcome from GetInfo.
    mThread.Post([this, done = std::move(done)] {
        DoFetch();
        if (done) done();
    });
}

// Runs on the worker, so the blocking request holds up neither the caller nor the getters. A
// failure changes only mInfo: values fetched earlier but not yet activated can still be activated.
void HostedServicesStandIn::DoFetch() {
    std::string simulate = Settings::String("/hosted/remoteConfig/simulate", "");
    auto fail = [this](FetchStatus status, FetchFailureReason reason, int64_t throttleEnd) {
        std::lock_guard lock(mMutex);
        mInfo.lastFetchStatus = status;
        mInfo.failureReason = reason;
        mInfo.throttledEndTimeMs = throttleEnd;
    };
    if (simulate == "error") return fail(FetchStatus::Failure, FetchFailureReason::Error, 0);
    if (simulate == "pending") return fail(FetchStatus::Pending, FetchFailureReason::Invalid, 0);
    if (simulate == "throttled") {
        double seconds = Settings::Number("/hosted/remoteConfig/throttleSeconds", 3600);
        // Scaled before the cast to keep fractions: 0.5 seconds gives 500 ms, where casting first
        // would give 0.
        return fail(FetchStatus::Failure, FetchFailureReason::Throttled, NowMs() + static_cast<int64_t>(seconds * 1000));
    }

    std::string url = Settings::String("/hosted/remoteConfig/url", "");
    std::string text;
    if (!url.empty()) {
        auto reply = Http::BlockingGet(url);
        if (reply->IsNetworkError()) {
            Log::Warning("[HostedStandIn] remote values from {} failed: {}", Http::LoggableOrigin(url), reply->Error());
            return fail(FetchStatus::Failure, FetchFailureReason::Error, 0);
        }
        text = reply->Body();
    } else {
        std::string file = Settings::String("/hosted/remoteConfig/file", "remote_config.json");
        std::filesystem::path path(file);
        if (path.is_relative()) path = std::filesystem::path(Device::DataFolder()) / path;
        std::ifstream in(path, std::ios::binary);
        // A missing file counts as a successful fetch of an empty object, so activating it also
        // clears values that were active before.
        if (!in) {
            text = "{}";  // no local values: the defaults stay in force
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    json values;
    try {
        values = json::parse(text);
    } catch (const std::exception& e) {
        Log::Warning("[HostedStandIn] remote values are malformed: {}", e.what());
        return fail(FetchStatus::Failure, FetchFailureReason::Error, 0);
    }
    // Text such as [1] is valid JSON but has no keys to look up.
    if (!values.is_object()) {
        Log::Warning("[HostedStandIn] remote values are not a JSON object");
        return fail(FetchStatus::Failure, FetchFailureReason::Error, 0);
    }
    std::lock_guard lock(mMutex);
    mFetched = std::move(values);
    mHasFetched = true;
    mInfo.lastFetchStatus = FetchStatus::Success;
    mInfo.failureReason = FetchFailureReason::Invalid;
    mInfo.throttledEndTimeMs = 0;
}

bool HostedServicesStandIn::ActivateFetched() {
    std::lock_guard lock(mMutex);
    if (!mHasFetched) return false;
    // Replaces the whole set: a key absent from the new values falls back to its default, even if
    // it was active before. Clearing the flag makes a second call return false until another fetch
    // succeeds.
    mActive = mFetched;
    mHasFetched = false;
    return true;
}

json HostedServicesStandIn::ActiveValue(const std::string& key) {
    std::lock_guard lock(mMutex);
    // A fetched null counts as present and hides the default.
    if (mActive.contains(key)) return mActive[key];
    auto it = mDefaults.find(key);
    if (it == mDefaults.end()) return nullptr;
    json out;
    std::visit([&](const auto& v) { out = v; }, it->second);
    return out;
}

bool HostedServicesStandIn::GetBool(const std::string& key) {
    json v = ActiveValue(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The match is exact, so "True" and "yes" give false.
        return s == "true" || s == "1";
    }
    return false;
}

int64_t HostedServicesStandIn::GetLong(const std::string& key) {
    json v = ActiveValue(key);
    // Integers are read directly because a double cannot hold every value above 2^53. Other
    // numbers lose their fraction: 2.9 gives 2.
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return static_cast<int64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            size_t used = 0;
            std::string s = v.get<std::string>();
            long long n = std::stoll(s, &used);
            // The whole string must be a number: "12" gives 12, but "12abc" stops after 2 of 5
            // characters and falls through to 0. Text without a number, or out of range, throws
            // and also ends at 0.
            if (used == s.size()) return n;
        } catch (const std::exception&) {
        }
    }
    return 0;
}

std::string HostedServicesStandIn::GetString(const std::string& key) {
    json v = ActiveValue(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    // Other types come back as JSON text, so true gives "true" and 5 gives "5".
    return v.dump();
}

FetchInfo HostedServicesStandIn::GetInfo() {
    std::lock_guard lock(mMutex);
    return mInfo;
}

void HostedServicesStandIn::SetMessagingHandlers(std::function<void(const std::string&)> onToken,
                                                 std::function<void(const std::string&)> onMessage) {
    {
        std::lock_guard lock(mMutex);
        mOnToken = std::move(onToken);
        mOnMessage = std::move(onMessage);
    }
    // The application must exist by the time this task runs, otherwise no token is sent; setting
    // the handlers again posts another attempt.
    mThread.Post([this] {
        std::function<void(const std::string&)> handler;
        std::string token;
        {
            std::lock_guard lock(mMutex);
            if (!mApp) return;
            if (mToken.empty())
                mToken = fmt::format("tok-{:016x}", std::hash<std::string>()(Device::DeviceId() + "|push"));
            token = mToken;
            // Copied so it can be called after unlocking: a handler that calls
            // SetMessagingHandlers would otherwise block on the mutex its own thread holds.
            handler = mOnToken;
        }
        if (handler) handler(token);
    });
}

void HostedServicesStandIn::PostMessage(const std::string& message) {
    mThread.Post([this, message] {
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(mMutex);
            // Looked up when the task runs, so a handler replaced after posting still gets the
            // message. Without a handler the message is dropped.
            handler = mOnMessage;
        }
        if (handler) handler(message);
    });
}

}  // namespace engine::sdk
