/*
 * Lets callers run work once the hosted SDK has passed its dependency check, with one check shared
 * by the requests that arrive meanwhile. ChecAndTryInit runs a callback at once or queues it; the
 * completion publishes the app pointer, takes the queue and runs it. One mutex covers the queue,
 * the flag and the generation count, while the pointer is atomic so that reading it needs no lock.
 */
#include "services/HostedInstance.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "framework/Singleton.h"

namespace obol {

namespace {
std::mutex sMutex;
std::atomic<engine::sdk::HostedApp*> sInstance{nullptr};
std::vector<std::function<void()>> sEventOnInitSuccess;
bool sIsInitializing = false;
uint64_t sGeneration = 0;
}  // namespace

bool HostedInstance::HasInstance() { return sInstance.load() != nullptr; }
engine::sdk::HostedApp* HostedInstance::Instance() { return sInstance.load(); }

bool HostedInstance::IsInitializing() {
    std::lock_guard lock(sMutex);
    return sIsInitializing;
}

size_t HostedInstance::QueuedCount() {
    std::lock_guard lock(sMutex);
    return sEventOnInitSuccess.size();
}

void HostedInstance::ChecAndTryInit(std::function<void()> callback) {
    uint64_t generation;
    {
        std::unique_lock lock(sMutex);
        if (sInstance.load()) {
            // Released before the callback runs, because a callback that calls into this class
            // would lock the same mutex again.
            lock.unlock();
            if (callback) callback();
            return;
        }
        if (callback) sEventOnInitSuccess.push_back(std::move(callback));
        if (sIsInitializing) return;
        sIsInitializing = true;
        generation = sGeneration;
    }
    auto sdk = engine::sdk::Sdk::Hosted();
    sdk->CheckAndFixDependenciesAsync([generation](engine::sdk::DependencyStatus status) {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(sMutex);
            // A check started at generation 0 that completes after one reset finds 1 and leaves
            // the new state alone.
            if (generation != sGeneration) return;
            sIsInitializing = false;
            if (status == engine::sdk::DependencyStatus::Available) {
                sInstance.store(engine::sdk::Sdk::Hosted()->DefaultApp());
                // Emptied under the lock that publishes the pointer, so a concurrent caller either
                // is in this batch or sees the instance.
                ready.swap(sEventOnInitSuccess);
            }
        }
        if (status != engine::sdk::DependencyStatus::Available) {
            engine::Log::Error("[HostedInstance] Could not resolve all dependencies: {}",
                               engine::sdk::DependencyStatusName(status));
            return;
        }
        for (auto& cb : ready) cb();
    });
}

void HostedInstance::ResetForTests() {
    std::lock_guard lock(sMutex);
    sInstance.store(nullptr);
    sEventOnInitSuccess.clear();
    sIsInitializing = false;
    ++sGeneration;
}

CORVID_RUN_STATE("HostedInstance", &HostedInstance::ResetForTests);

}  // namespace obol
