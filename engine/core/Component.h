#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks in this order
// (docs/ARCHITECTURE.md, "Lifecycle"):
//   Awake -> OnEnable -> Start (before the first FixedUpdate/Update) -> per frame: FixedUpdate,
//   trigger callbacks, Update, routines and delayed calls, LateUpdate -> OnDisable -> OnDestroy.
// Hooks must not throw; an exception escaping a hook is logged and swallowed by the engine.
#include <array>
#include <coroutine>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Collider2D;
class Engine;
struct EngineInternal;
void EngineKillComponent(Component*);
void EngineKillTree(GameObject*);

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    const std::string& name() const;

    /// Enabled flag of the component itself (active-in-hierarchy is the object's).
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    /// Serialised type name from the component registry, or "" for unregistered types.
    virtual const char* TypeName() const { return ""; }

    // ---- hooks ----
    /// Runs just before Awake, whatever a derived class overrides: for bases that must act on
    /// every wake (the framework's scene singletons register here). Derived bases call theirs.
    virtual void OnBeforeAwake() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { mSkipFixedUpdate = true; }
    virtual void Update() { mSkipUpdate = true; }
    virtual void LateUpdate() { mSkipLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    /// Render phase, before drawing: a renderer of this object that some enabled camera saw in
    /// the last frame is seen by none now (it left every view while staying enabled). The
    /// object may deactivate itself here.
    virtual void OnBecameInvisible() {}

    // ---- routines ----
    /// Starts a routine owned by this component and runs its first segment at once.
    /// The routine stops when the object is deactivated or destroyed. Returns 0 when the
    /// component is not active (nothing is started, as the owner could never run it).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    // ---- delayed calls by member function ----
    template <typename T>
    void Invoke(void (T::*method)(), float seconds) {
        AddInvoke(KeyOf(method), &CallMember<T>, seconds, -1.0f);
    }
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
        AddInvoke(KeyOf(method), &CallMember<T>, seconds, repeatRate);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(KeyOf(method));
    }
    void CancelInvoke();
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(KeyOf(method));
    }
    bool IsInvoking() const;

    bool started() const { return mStarted; }
    bool awoken() const { return mAwoken; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineInternal;
    friend void EngineKillComponent(Component*);
    friend void EngineKillTree(GameObject*);
    using InvokeKey = std::array<unsigned char, 16>;
    template <typename M>
    static InvokeKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(InvokeKey));
        InvokeKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    using InvokeCall = void (*)(Component*, const InvokeKey&);
    // Calls the member function whose bytes the key holds, so a delayed call keeps no closure.
    template <typename T>
    static void CallMember(Component* self, const InvokeKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T*>(self)->*method)();
    }
    void AddInvoke(InvokeKey key, InvokeCall call, float seconds, float repeat);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    struct RoutineSlot {
        // Recycled blocks, as the routine frames: a routine started a frame allocates nothing.
        static void* operator new(std::size_t size) { return blockpool::Allocate(size); }
        static void operator delete(void* slot, std::size_t size) noexcept { blockpool::Free(slot, size); }
        Routine routine;
        RoutineId id = 0;
        bool cancelled = false;
        bool running = false;
    };
    struct InvokeEntry {
        InvokeKey key;
        InvokeCall call = nullptr;
        double due = 0;
        float repeat = -1;
        bool cancelled = false;
    };

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran and OnDisable has not
    bool mPendingStart = false;
    bool mSkipUpdate = false, mSkipFixedUpdate = false, mSkipLateUpdate = false;
    int mListIndex[3] = {-1, -1, -1};  // fixed, update, late
    bool mScheduled = false;           // in the engine's routine/invoke owner list
    std::vector<std::unique_ptr<RoutineSlot>> mRoutines;
    std::vector<InvokeEntry> mInvokes;
};

}  // namespace engine
