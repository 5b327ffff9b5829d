#include "engine/sdk/Sdk.h"

#include <mutex>

#include "engine/sdk/AdNetworkStandIn.h"
#include "engine/sdk/AttributionStandIn.h"
#include "engine/sdk/HostedServicesStandIn.h"

namespace engine::sdk {

namespace {
std::mutex sMutex;
std::shared_ptr<IHostedServices> sHosted;
std::shared_ptr<IAttribution> sAttribution;
std::shared_ptr<IAdNetwork> sAds;
}  // namespace

std::shared_ptr<IHostedServices> Sdk::Hosted() {
    std::lock_guard lock(sMutex);
    if (!sHosted) sHosted = std::make_shared<HostedServicesStandIn>();
    return sHosted;
}

std::shared_ptr<IAttribution> Sdk::Attribution() {
    std::lock_guard lock(sMutex);
    if (!sAttribution) sAttribution = std::make_shared<AttributionStandIn>();
    return sAttribution;
}

std::shared_ptr<IAdNetwork> Sdk::Ads() {
    std::lock_guard lock(sMutex);
    if (!sAds) sAds = std::make_shared<AdNetworkStandIn>();
    return sAds;
}

void Sdk::SetHosted(std::shared_ptr<IHostedServices> sdk) {
    std::shared_ptr<IHostedServices> old;
    std::lock_guard lock(sMutex);
    old = std::move(sHosted);  // released after the lock: its thread may call Sdk::Hosted()
    sHosted = std::move(sdk);
}

void Sdk::SetAttribution(std::shared_ptr<IAttribution> sdk) {
    std::shared_ptr<IAttribution> old;
    std::lock_guard lock(sMutex);
    old = std::move(sAttribution);
    sAttribution = std::move(sdk);
}

void Sdk::SetAds(std::shared_ptr<IAdNetwork> sdk) {
    std::shared_ptr<IAdNetwork> old;
    std::lock_guard lock(sMutex);
    old = std::move(sAds);
    sAds = std::move(sdk);
}

}  // namespace engine::sdk
