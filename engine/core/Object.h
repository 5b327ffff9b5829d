#pragma once
// Base of everything the engine can destroy, and Ref<T>, the weak reference that reads as null
// once its target is destroyed. Keep a Ref<T> (or ownership) for any pointer held across frames.
#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared life flag of one object. Refs hold it; the object clears it when it is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object() : mHandle(std::make_shared<ObjectHandle>()) { mHandle->object = this; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        mHandle->alive = false;
        mHandle->object = nullptr;
    }

    /// False once Destroy took effect (or DestroyImmediate ran).
    bool IsAlive() const { return mHandle->alive; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return mHandle; }

    /// Engine internal: clears the life flag (refs read null from now on).
    void MarkDead() { mHandle->alive = false; }

private:
    std::shared_ptr<ObjectHandle> mHandle;
};

/// True when o is set and alive: the engine's "destroyed object" test.
inline bool IsValid(const Object* o) { return o && o->IsAlive(); }

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : mHandle(o.RawHandle()), mPtr(o.RawPtr()) {}

    void Reset(T* target = nullptr) {
        mPtr = target;
        mHandle = target ? static_cast<const Object*>(target)->Handle() : nullptr;
    }
    /// The target, or nullptr once it was destroyed.
    T* get() const { return (mHandle && mHandle->alive) ? mPtr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<ObjectHandle>& RawHandle() const { return mHandle; }
    T* RawPtr() const { return mPtr; }

private:
    std::shared_ptr<ObjectHandle> mHandle;
    T* mPtr = nullptr;
};

}  // namespace engine
