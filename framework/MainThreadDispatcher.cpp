/*
 * Turns each posted action or routine into a closure in a static queue, which an engine hook
 * empties at frame start. A plain action is first wrapped in a routine, so both kinds end as a
 * StartRoutine call on the registered dispatcher. The queue, its lock and the drain state belong
 * to the class, not to an instance, so work posted while no dispatcher is enabled stays queued.
 */
#include "framework/MainThreadDispatcher.h"

#include <memory>

#include "engine/core/Log.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(MainThreadDispatcher)
void MainThreadDispatcher::DescribeFields(engine::ComponentType<MainThreadDispatcher>&) {}

// Built on first use, so another file's static initialiser can already post.
std::mutex& MainThreadDispatcher::QueueLock() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    if (action) action();
    co_await engine::NextFrame();
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    // std::function needs a copyable closure, so the routine sits behind a shared pointer. Running
    // the closure moves the routine out, so it can be started only once.
    auto holder = std::make_shared<engine::Routine>(std::move(routine));
    std::function<void()> start = [holder] { MainThreadDispatcher::I().StartRoutine(std::move(*holder)); };
    std::lock_guard lock(QueueLock());
    // The main thread posting from inside a drain joins the running drain.
    if (sDraining && std::this_thread::get_id() == sMainThread && sDrainBatch) {
        sDrainBatch->push_back(std::move(start));
        return;
    }
    Queue().push_back(std::move(start));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(QueueLock());
    return Queue().size();
}

bool MainThreadDispatcher::ExpectPlaced(const char* caller) {
    if (IsInstanceValid()) return true;
    engine::Log::Warning(
        "[MainThreadDispatcher] {} needs a MainThreadDispatcher in the scene; what it posts waits "
        "until one wakes",
        caller);
    return false;
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueLock());
        if (Queue().empty()) return;
        batch.swap(Queue());
        sMainThread = std::this_thread::get_id();
        sDraining = true;
        sDrainBatch = &batch;
    }
    // The batch may grow while an action runs, so its size is read again under the lock on each
    // pass.
    for (size_t i = 0;; ++i) {
        std::function<void()> action;
        {
            std::lock_guard lock(QueueLock());
            if (i >= batch.size()) {
                // Cleared under the same lock as the end check: no post can slip into a batch that
                // is about to go out of scope.
                sDraining = false;
                sDrainBatch = nullptr;
                break;
            }
            // Moved out before the call, because a post from inside the action may reallocate the
            // batch.
            action = std::move(batch[i]);
        }
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("[MainThreadDispatcher] a posted action failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("[MainThreadDispatcher] a posted action failed");
        }
    }
}

void MainThreadDispatcher::Awake() {
    mHook.owner = this;
    sMainThread = std::this_thread::get_id();
}

void MainThreadDispatcher::OnEnable() { engine::Engine::AddSystem(&mHook, -100); }
void MainThreadDispatcher::OnDisable() { engine::Engine::RemoveSystem(&mHook); }
// The engine was given a pointer to a member of this object, so it must be withdrawn before the
// object goes.
void MainThreadDispatcher::OnDestroy() { engine::Engine::RemoveSystem(&mHook); }

}  // namespace Corvid
