#pragma once
// HostedInstance: the shared lazy start of the hosted-services SDK. The SDK must pass its
// dependency check once before analytics, remote configuration or messaging may touch it.
// The queue, the checking flag and the instance are guarded: ChecAndTryInit may race with a
// completion on the SDK's thread, and every queued callback still runs exactly once.
#include <functional>

#include "engine/sdk/HostedServices.h"

namespace obol {

class HostedInstance {
public:
    /// Runs callback once the SDK is ready: at once on the caller's thread when it already is,
    /// else on the SDK's thread when the check completes, after the callbacks queued before it.
    /// A failed check logs its status and keeps the queue; a later call starts a new check.
    static void ChecAndTryInit(std::function<void()> callback);
    /// The SDK passed its check in this run.
    static bool HasInstance();
    static engine::sdk::HostedApp* Instance();
    static bool IsInitializing();
    static size_t QueuedCount();
    /// Forgets the instance and the queue (tests; a completion still running is ignored).
    static void ResetForTests();
};

}  // namespace obol
