/*
 * Keeps the attribution state in memory under one mutex and appends events to a JSON-lines file.
 * The developer key and app id must be set before Start, which checks its key against the stored
 * one and hashes the app id into the device id. Until Start succeeds, DeviceId returns an empty
 * string and events are dropped.
 */
#include "engine/sdk/AttributionStandIn.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/JsonTypes.h"

namespace engine::sdk {

void AttributionStandIn::SetDeveloperKey(const std::string& key) {
    std::lock_guard lock(mMutex);
    mKey = key;
}

void AttributionStandIn::SetAppId(const std::string& appId) {
    std::lock_guard lock(mMutex);
    mAppId = appId;
}

void AttributionStandIn::Start(const std::string& key) {
    std::lock_guard lock(mMutex);
    // Without the empty test, an empty key would match a developer key that was never set.
    if (key.empty() || key != mKey) {
        Log::Error("[Attribution] start refused: the key does not match the developer key");
        return;
    }
    mStarted = true;
    // A stable id per installation that does not reveal the device id itself.
    mDeviceId = fmt::format("{:016x}-att", std::hash<std::string>()(Device::DeviceId() + "|" + mAppId));
}

std::string AttributionStandIn::DeviceId() {
    std::lock_guard lock(mMutex);
    return mStarted ? mDeviceId : std::string();
}

void AttributionStandIn::TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    std::string id;
    {
        std::lock_guard lock(mMutex);
        if (!mStarted) return;
        id = mDeviceId;
    }
    json line = {{"event", name}, {"values", values}, {"device", id}};
    mFile.Append(line.dump());
}

void AttributionStandIn::UpdateUninstallToken(const std::string& token) {
    std::lock_guard lock(mMutex);
    mToken = token;
}

std::string AttributionStandIn::UninstallToken() {
    std::lock_guard lock(mMutex);
    return mToken;
}

}  // namespace engine::sdk
