#pragma once
// Engine: owns every GameObject, runs the frame in its fixed order and the end-of-frame
// destruction. Frame order (tested in tests/engine/lifecycle_test.cpp):
//   1. platform events (input, back key, pause/focus/quit notices)
//   2. systems' FrameStart (the main-thread dispatcher drains here)
//   3. pending Start calls; fixed steps: FixedUpdate, then systems' FixedStep (physics, triggers)
//   4. pending Start calls; Update
//   5. routines, then delayed calls
//   6. LateUpdate
//   7. systems' AfterLateUpdate (tweens), scene loading steps
//   8. systems' Render
//   9. end-of-frame destruction
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Platform;

/// A per-frame service plugged into the loop (physics, tweens, renderer, dispatcher...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FrameStart() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    /// Called by Engine::Shutdown, before every object is destroyed.
    virtual void Shutdown() {}
};

class Engine {
public:
    /// Runs one frame of unscaledDt real seconds.
    static void Frame(double unscaledDt);
    /// Destroys every object and resets the clock; systems stay registered. Tests call it
    /// between cases.
    static void Reset();

    /// Registers a system; lower order runs first in every phase. The engine does not own it.
    static void AddSystem(EngineSystem* system, int order = 0);
    static void RemoveSystem(EngineSystem* system);

    /// Calls OnApplicationPause/Focus/Quit on every awake component of active objects.
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    /// The platform whose events are pumped in phase 1 (may be null in bare tests).
    static void SetPlatform(Platform* p);
    static Platform* platform();

    static size_t ObjectCount();
    static size_t UpdateListSize();

    // ---- used by GameObject/Component ----
    static void Register(std::unique_ptr<GameObject> go);
    static void OnComponentEnabled(Component* c);
    static void OnComponentDisabled(Component* c);
    static void ScheduleRoutines(Component* c);
    static void QueueDestroy(Object* target, float delay);
    static void Bury(std::unique_ptr<Object> dead);
    static std::unique_ptr<GameObject> Release(GameObject* go);
    static void CallSafely(const char* hook, Component* c, const std::function<void()>& fn);
};

}  // namespace engine
