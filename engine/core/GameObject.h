#pragma once
// GameObject: a named node of a scene with a Transform and components.
// Objects are created with GameObject::Create or by instantiating a template, and destroyed with
// Destroy (end of frame) or DestroyImmediate. See docs/ARCHITECTURE.md for the hook order.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    /// A new, active, empty root object in the given scene (the active scene when null).
    static GameObject* Create(const std::string& name, Scene* scene = nullptr);
    /// A new object under parent (or a root when parent is null).
    static GameObject* Create(const std::string& name, Transform* parent);

    ~GameObject() override;

    const std::string& name() const { return mName; }
    void SetName(std::string n) { mName = std::move(n); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string t) { mTag = std::move(t); }
    bool CompareTag(const std::string& t) const { return mTag == t; }
    int layer() const { return mLayer; }
    void SetLayer(int layer);

    Transform* transform() const { return mTransform; }
    Scene* scene() const;

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    /// Activation runs Awake (first time) and OnEnable; deactivation runs OnDisable and stops
    /// the routines of every component below, in depth-first order, parent before children.
    void SetActive(bool active);

    // ---- components ----
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            auto t = std::make_unique<T>(std::forward<Args>(args)...);
            T* raw = t.get();
            ReplaceTransform(std::move(t));
            return raw;
        } else {
            auto c = std::make_unique<T>(std::forward<Args>(args)...);
            T* raw = c.get();
            Attach(std::move(c));
            return raw;
        }
    }
    /// Adds an already constructed component (used by the template builder).
    Component* AddComponent(std::unique_ptr<Component> c);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* p = dynamic_cast<T*>(c.get()); p && p->IsAlive()) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents)
            if (auto* p = dynamic_cast<T*>(c.get()); p && p->IsAlive()) out.push_back(p);
        return out;
    }
    /// Self first, then the descendants depth first (inactive ones only when asked).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (Transform* ch : mTransform->children())
            if (auto* p = ch->gameObject()->template GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same into out (emptied first): a caller that keeps out allocates nothing once it fits.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    /// Self, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = mTransform; t; t = t->parent())
            if (auto* p = t->gameObject()->template GetComponent<T>()) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent() const {
        std::vector<T*> out;
        for (Transform* t = mTransform; t; t = t->parent())
            for (auto* p : t->gameObject()->template GetComponents<T>()) out.push_back(p);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // ---- search ----
    /// First object with that name (or '/'-separated path from a root) in the loaded scenes; active only.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    /// Every live object of the loaded scenes, roots and children, in hierarchy order.
    static std::vector<GameObject*> AllObjects(bool includeInactive);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* g : AllObjects(includeInactive))
            if (auto* p = g->GetComponent<T>()) {
                if (includeInactive || p->isActiveAndEnabled()) return p;
            }
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* g : AllObjects(includeInactive))
            for (auto* p : g->GetComponents<T>())
                if (includeInactive || p->isActiveAndEnabled()) out.push_back(p);
        return out;
    }

    // ---- destruction ----
    /// Destroys the object (with its children) or the component at the end of the frame.
    static void Destroy(Object* target, float delaySeconds = 0.0f);
    /// Destroys at once: hooks run now and refs read null now; memory is freed at frame end.
    static void DestroyImmediate(Object* target);

    /// Marks a root object to survive scene changes (moved to the persistent scene).
    static void DontDestroyOnLoad(GameObject* go);

    // ---- engine internals ----
    bool built() const { return mBuilt; }
    /// Template construction: an unbuilt object runs no hooks until Build is called on its root.
    static GameObject* CreateUnbuilt(const std::string& name);
    /// Finishes construction of an unbuilt tree: attaches it and runs Awake/OnEnable.
    void Build(Transform* parent, Scene* scene);
    int RootIndex() const;
    void SetRootIndex(int index);

private:
    friend class Transform;
    friend class Engine;
    friend struct EngineInternal;
    friend void EngineKillComponent(Component*);
    friend void EngineKillTree(GameObject*);
    friend class Scene;
    GameObject() = default;

    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void Reparent(GameObject* newParent);
    void RefreshActive();
    void PropagateActivation(bool active);
    void MarkBuilt();
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents)
            if (auto* p = dynamic_cast<T*>(c.get()); p && p->IsAlive()) out.push_back(p);
        for (Transform* ch : mTransform->children())
            ch->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mBuilt = true;
    Scene* mScene = nullptr;  // roots only; children ask their root
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;  // [0] is the transform
};

template <typename T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject ? mGameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return mGameObject ? mGameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
