#include "engine/sdk/Sdk.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/sdk/AdNetworkStandIn.h"
#include "engine/sdk/AttributionStandIn.h"
#include "engine/sdk/HostedServicesStandIn.h"

namespace engine::sdk {

namespace {
std::mutex sMutex;
std::shared_ptr<IHostedServices> sHosted;
std::shared_ptr<IAttribution> sAttribution;
std::shared_ptr<IAdNetwork> sAds;
int sShuttingDown = 0;  // Shutdown calls under way

// The installed SDK, or a new stand-in. While shutting down, a late call (a task finishing on
// an SDK's own thread) gets a stand-in of its own that is not kept, so nothing outlives the
// shutdown.
template <typename Interface, typename StandIn>
std::shared_ptr<Interface> Get(std::shared_ptr<Interface>& slot) {
    // Once any SDK exists, the process shuts them down before static objects are destroyed: a
    // worker thread still running then would touch objects already gone.
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(&Sdk::Shutdown); });
    std::lock_guard lock(sMutex);
    if (slot) return slot;
    auto made = std::make_shared<StandIn>();
    if (sShuttingDown == 0) slot = made;
    return made;
}
}  // namespace

std::shared_ptr<IHostedServices> Sdk::Hosted() { return Get<IHostedServices, HostedServicesStandIn>(sHosted); }
std::shared_ptr<IAttribution> Sdk::Attribution() { return Get<IAttribution, AttributionStandIn>(sAttribution); }
std::shared_ptr<IAdNetwork> Sdk::Ads() { return Get<IAdNetwork, AdNetworkStandIn>(sAds); }

void Sdk::Shutdown() {
    std::shared_ptr<IHostedServices> hosted;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IAdNetwork> ads;
    {
        std::lock_guard lock(sMutex);
        ++sShuttingDown;
        hosted = std::move(sHosted);
        attribution = std::move(sAttribution);
        ads = std::move(sAds);
    }
    // Released outside the lock: their threads may call back in here while they finish.
    std::weak_ptr<IHostedServices> h = hosted;
    std::weak_ptr<IAttribution> a = attribution;
    std::weak_ptr<IAdNetwork> n = ads;
    hosted.reset();
    attribution.reset();
    ads.reset();
    // A task running on an SDK's thread may hold the last reference; it ends with that task.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!(h.expired() && a.expired() && n.expired())) {
        if (std::chrono::steady_clock::now() > deadline) {
            Log::Warning("[Sdk] an SDK task is still running at shutdown");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(sMutex);
    --sShuttingDown;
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
