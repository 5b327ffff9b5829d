#pragma once
#include <new>
// The two kinds of singleton of the framework. No accessor ever creates an object.
//  - Singleton<T>: a plain manager. Its one instance is made when the program starts (the
//    manager's .cpp says CORVID_PLAIN_MANAGER(T)) and lives for the whole run.
//  - SingletonComponent<T>: a scene component that registers itself when it wakes, before its
//    own Awake runs; the scene template (or the start-up code) places it. The first one awake
//    is the instance; a later copy stays unregistered (logged). A destroyed instance reads as
//    absent. I() on an absent instance logs and throws MissingSingleton; instance() is null.
//
// RunState is the registry of everything that lives for the whole run: every plain manager
// and every static a new launch would reset registers itself there (CORVID_RUN_STATE), so a
// test can return the process to a fresh launch with RunState::ResetAll() and no list of its
// own.
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Corvid {

/// "Corvid::GameManager" -> "GameManager".
std::string ShortTypeName(const char* mangled);

class RunState {
public:
    /// Registers a reset; returns true so that it can initialise a static. Resets run in
    /// registration order (plain managers are re-made in that order too).
    static bool Register(const char* name, std::function<void()> reset);
    /// Runs every registered reset: plain managers are made anew, statics take their launch
    /// values. For tests; the game never calls it.
    static void ResetAll();
    /// The names registered so far, in order.
    static std::vector<std::string> Names();
};

/// Thrown by SingletonComponent<T>::I() when no instance is registered.
class MissingSingleton : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowMissing(const char* mangled);
void LogSecondInstance(const char* mangled, const engine::Component* kept, const engine::Component* ignored);
}  // namespace detail

template <typename T>
class Singleton {
public:
    static T& I() { return *sInstance; }
    static T* instance() { return sInstance; }

    /// Made at program start by CORVID_PLAIN_MANAGER; re-made by RunState::ResetAll.
    static bool MakeAtStart() {
        sInstance = new T();  // lives for the whole run by design
        return RunState::Register(typeid(T).name(), [] {
            // Re-made in place: references taken before a reset stay valid.
            sInstance->~T();
            ::new (static_cast<void*>(sInstance)) T();
        });
    }

protected:
    Singleton() = default;

private:
    static inline T* sInstance = nullptr;
};

/// The registered instance of a scene component type. SingletonComponent<T> fills it on wake;
/// a component that derives from another component base can fill its own with Register.
template <typename T>
class SceneInstance {
public:
    /// The instance; without one (none placed, or the placed one is destroyed) it logs and
    /// throws MissingSingleton. It never searches the scenes and never makes an object.
    static T& I() {
        T* t = sInstance.get();
        if (!t) detail::ThrowMissing(typeid(T).name());
        return *t;
    }
    static T* instance() { return sInstance.get(); }
    static bool IsInstanceValid() { return static_cast<bool>(sInstance); }
    static bool HasInstance() { return static_cast<bool>(sInstance); }

    /// The first live candidate becomes the instance; a later one is logged and ignored.
    static void Register(T* candidate) {
        if (T* kept = sInstance.get()) {
            if (kept != candidate) detail::LogSecondInstance(typeid(T).name(), kept, candidate);
            return;
        }
        sInstance = candidate;
    }

private:
    static inline engine::Ref<T> sInstance;
};

template <typename T>
class SingletonComponent : public engine::Component, public SceneInstance<T> {
public:
    using SceneInstance<T>::I;
    using SceneInstance<T>::instance;

protected:
    void OnBeforeAwake() override { SceneInstance<T>::Register(static_cast<T*>(this)); }
};

/// The former name of the registered-on-wake kind; both are the same kind now.
template <typename T>
using ManualSingletonComponent = SingletonComponent<T>;

}  // namespace Corvid

#define CORVID_RUN_STATE_CAT2(a, b) a##b
#define CORVID_RUN_STATE_CAT(a, b) CORVID_RUN_STATE_CAT2(a, b)
/// Registers a reset of run-wide statics at program start: CORVID_RUN_STATE("wheel", [] {...}).
#define CORVID_RUN_STATE(name, ...)                                                      \
    [[maybe_unused]] static const bool CORVID_RUN_STATE_CAT(sCorvidRunState, __LINE__) = \
        ::Corvid::RunState::Register(name, __VA_ARGS__)
/// Makes plain manager T at program start (in T's .cpp, at namespace scope of T).
#define CORVID_PLAIN_MANAGER(T)                                                         \
    [[maybe_unused]] static const bool CORVID_RUN_STATE_CAT(sCorvidManager, __LINE__) = \
        ::Corvid::Singleton<T>::MakeAtStart()
