#pragma once
// Where the game finds its SDKs. Each one is created on first use (the local stand-ins) unless a
// test or a platform adapter installed another. Safe from any thread.
#include <memory>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/HostedServices.h"

namespace engine::sdk {

class Sdk {
public:
    static std::shared_ptr<IHostedServices> Hosted();
    static std::shared_ptr<IAttribution> Attribution();
    static std::shared_ptr<IAdNetwork> Ads();

    /// Lets go of every SDK and waits (up to two seconds) until each one has ended, its worker
    /// thread included, so no SDK task is still running while the process winds down. Called
    /// before exit (also registered with atexit on first use) and between tests; the next use
    /// creates fresh stand-ins.
    static void Shutdown();

    /// Installs another implementation (null: the stand-in is created again on next use).
    static void SetHosted(std::shared_ptr<IHostedServices> sdk);
    static void SetAttribution(std::shared_ptr<IAttribution> sdk);
    static void SetAds(std::shared_ptr<IAdNetwork> sdk);
};

}  // namespace engine::sdk
