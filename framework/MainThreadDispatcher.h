#pragma once
// MainThreadDispatcher: the one queue through which other threads hand work to the main thread.
// Enqueue may be called from any thread; the queued actions run at the start of the next frame
// (before the fixed steps), in posting order, each exactly once. The drain takes the actions out
// under the lock and runs them unlocked, so a poster never waits for game code. An action posted
// by the main thread while a drain runs still runs in that drain. A failing action ends only its
// own routine.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"

namespace Corvid {

class MainThreadDispatcher : public SingletonComponent<MainThreadDispatcher> {
    OBOL_COMPONENT(MainThreadDispatcher)
public:
    /// Any thread: the routine is started on the dispatcher during the next drain.
    static void Enqueue(engine::Routine routine);
    /// Any thread: shorthand for Enqueue(ActionWrapper(action)).
    static void Enqueue(std::function<void()> action);
    /// Step 1 runs the action (if any), then waits one frame; step 2 ends.
    static engine::Routine ActionWrapper(std::function<void()> action);

    /// Runs everything queued so far (main thread). Called once per frame by the engine.
    void Drain();
    static size_t PendingCount();
    /// True when a dispatcher is awake to drain the queue. Otherwise it logs a warning naming
    /// the caller: what it posts waits in the queue until a dispatcher is placed and wakes.
    static bool ExpectPlaced(const char* caller);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Hook : engine::EngineSystem {
        MainThreadDispatcher* owner = nullptr;
        void FrameStart() override {
            if (owner) owner->Drain();
        }
    };
    Hook mHook;
    static std::mutex& QueueLock();
    static std::vector<std::function<void()>>& Queue();
    static inline std::thread::id sMainThread{};
    static inline bool sDraining = false;
    static inline std::vector<std::function<void()>>* sDrainBatch = nullptr;
};

}  // namespace Corvid
