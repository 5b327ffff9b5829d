#pragma once
// The three singleton bases of the framework.
//  - Singleton<T>: a plain object created on first use, alive for the whole run.
//  - SingletonComponent<T>: a scene component found in the loaded scenes (derived types too), or
//    created on a new object named "[@" + type name + "]" in the active scene. A destroyed one is
//    found or created again on the next access.
//  - ManualSingletonComponent<T>: a scene component that registers itself when it wakes; the
//    accessor never creates one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Corvid {

/// "Corvid::GameManager" -> "GameManager".
std::string ShortTypeName(const char* mangled);

template <typename T>
class Singleton {
public:
    static T& I() { return *instance(); }
    static T* instance() {
        static T* inst = new T();  // lives for the whole run by design
        return inst;
    }

protected:
    Singleton() = default;
};

template <typename T>
class SingletonComponent : public engine::Component {
public:
    static T& I() { return *instance(); }
    static T* instance() {
        if (T* t = sInstance.get()) return t;
        if (T* found = engine::GameObject::FindObjectOfType<T>(false)) {
            sInstance = found;
            return found;
        }
        auto* go = engine::GameObject::Create("[@" + ShortTypeName(typeid(T).name()) + "]");
        T* created = go->AddComponent<T>();
        sInstance = created;
        return created;
    }
    /// True when a live instance is cached (no search, no creation).
    static bool HasInstance() { return static_cast<bool>(sInstance); }

private:
    static inline engine::Ref<T> sInstance;
};

template <typename T>
class ManualSingletonComponent : public engine::Component {
public:
    static T* I() { return sInstance.get(); }
    static T* instance() { return sInstance.get(); }
    static bool IsInstanceValid() { return static_cast<bool>(sInstance); }

    /// Derived managers extend this and call the base first.
    void Awake() override {
        if (!sInstance) sInstance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (sInstance.RawPtr() == static_cast<T*>(this)) sInstance.Reset();
    }

private:
    static inline engine::Ref<T> sInstance;
};

}  // namespace Corvid
