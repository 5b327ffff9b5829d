/*
 * Builds the object tree and keeps activity state, component hooks and searches in step with it. A
 * new object is handed to the engine, which owns it; Build then links it under a parent or into a
 * scene's roots, marks the tree built and activates it. Only a root carries mScene. Changes to the
 * build state, parent or own flag end in RefreshActive, which calls PropagateActivation when the
 * effective state differs. Hooks can re-enter this code, so flags are set before a hook runs and
 * checked again afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchLists.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::CreateUnbuilt(const std::string& name) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->mName = name;
    // While this is false, RefreshActive yields inactive and Attach runs no hooks, so components
    // and children can be added quietly before Build.
    go->mBuilt = false;
    auto t = std::make_unique<Transform>();
    t->mGameObject = go.get();
    go->mTransform = t.get();
    // The transform must take slot 0, because ReplaceTransform swaps that slot without searching.
    go->mComponents.push_back(std::move(t));
    GameObject* raw = go.get();
    Engine::Register(std::move(go));
    return raw;
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    GameObject* go = CreateUnbuilt(name);
    go->Build(nullptr, scene);
    return go;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    GameObject* go = CreateUnbuilt(name);
    go->Build(parent, parent ? nullptr : SceneManager::GetActiveScene());
    return go;
}

// Marks the whole subtree before any hook runs. RefreshActive treats an unbuilt child as inactive,
// so one missed here would stay asleep when its parent activates.
void GameObject::MarkBuilt() {
    mBuilt = true;
    for (Transform* c : mTransform->children()) c->gameObject()->MarkBuilt();
}

void GameObject::Build(Transform* parent, Scene* scene) {
    // A second call on an attached object does nothing; otherwise the object would be listed
    // twice.
    if (mBuilt && (mTransform->parent() || mScene)) return;
    if (parent) {
        mTransform->mParent = parent;
        parent->mChildren.push_back(mTransform);
        mTransform->MarkChanged();
    } else {
        if (!scene) scene = SceneManager::GetActiveScene();
        mScene = scene;
        scene->mRoots.push_back(this);
    }
    MarkBuilt();
    // Comes last: activation reads the parent link and the built flag, and Awake may ask for the
    // scene.
    RefreshActive();
}

// Climbs to the root, so the cost grows with depth. The result is null while the tree is not yet
// attached to a scene.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->mTransform->parent()) g = g->mTransform->parent()->gameObject();
    return g->mScene;
}

void GameObject::SetLayer(int layer) { mLayer = std::clamp(layer, 0, 31); }

// An object without its own scene, such as a child, reports 0.
int GameObject::RootIndex() const {
    Scene* s = mScene;
    if (!s) return 0;
    auto it = std::find(s->mRoots.begin(), s->mRoots.end(), this);
    return static_cast<int>(it - s->mRoots.begin());
}

void GameObject::SetRootIndex(int index) {
    Scene* s = mScene;
    if (!s) return;
    auto& v = s->mRoots;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    // The index counts positions after the removal. With roots A, B, C, moving A to 2 leaves B, C
    // (size 2) and appends A, giving B, C, A; larger values clamp to the same result.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void GameObject::Reparent(GameObject* newParent) {
    Transform* t = mTransform;
    // Read before unlinking, since the lookup needs the parent link or mScene, and both are
    // cleared below. A child that becomes a root stays in this scene.
    Scene* oldScene = scene();
    if (t->mParent) {
        std::erase(t->mParent->mChildren, t);
    } else if (mScene) {
        std::erase(mScene->mRoots, this);
    }
    t->mParent = nullptr;
    mScene = nullptr;
    if (newParent) {
        t->mParent = newParent->mTransform;
        newParent->mTransform->mChildren.push_back(t);
    } else {
        Scene* s = oldScene ? oldScene : SceneManager::GetActiveScene();
        mScene = s;
        s->mRoots.push_back(this);
    }
    RefreshActive();
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (!IsAlive()) return;
    // The direct parent is enough, because its flag already includes its own ancestors. A root
    // counts as having an active parent.
    bool parentActive = mTransform->mParent ? mTransform->mParent->gameObject()->mActiveInHierarchy : true;
    bool now = mBuilt && mActiveSelf && parentActive;
    // Setting the own flag under an inactive parent changes nothing here; the hooks wait until the
    // parent activates.
    if (now != mActiveInHierarchy) PropagateActivation(now);
}

// Depth first, parent before children. Hooks may add or remove components and children, so the
// lists are walked by index and re-checked.
void GameObject::PropagateActivation(bool active) {
    if (!IsAlive()) return;
    if (active && !mActiveSelf) return;
    if (active == mActiveInHierarchy) return;
    // Set before the hooks, so that a component added from a hook wakes at once in Attach, and a
    // nested call for the same state returns early.
    mActiveInHierarchy = active;
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        if (!c->IsAlive()) continue;
        if (active) {
            // An earlier hook in this loop may have deactivated the object, so the remaining
            // components must not wake.
            if (!mActiveInHierarchy) break;
            // Awake runs once in a component's life, even if the component is disabled; OnEnable
            // below also needs mEnabled.
            if (!c->mAwoken) {
                c->mAwoken = true;
                Engine::CallSafely("Awake", c, [c] {
                    c->OnBeforeAwake();
                    c->Awake();
                });
            }
            // Awake may have disabled or destroyed the component, or already caused its OnEnable,
            // so everything is checked again.
            if (c->mEnabled && mActiveInHierarchy && c->IsAlive() && !c->mEnabledCalled) {
                c->mEnabledCalled = true;
                Engine::OnComponentEnabled(c);
                Engine::CallSafely("OnEnable", c, [c] { c->OnEnable(); });
            }
        } else if (c->mEnabledCalled) {
            // Cleared first, so that a nested deactivation cannot call OnDisable twice for one
            // OnEnable.
            c->mEnabledCalled = false;
            Engine::OnComponentDisabled(c);
            c->StopAllRoutines();
            Engine::CallSafely("OnDisable", c, [c] { c->OnDisable(); });
        } else {
            // No OnDisable is due without an earlier OnEnable, but routines are stopped all the
            // same.
            c->StopAllRoutines();
        }
    }
    if (active != mActiveInHierarchy) return;  // a hook flipped us meanwhile
    // A copy: hooks may add or remove children meanwhile.
    static thread_local ScratchLists<Transform*> copies;
    auto kids = copies.Take();
    kids->assign(mTransform->mChildren.begin(), mTransform->mChildren.end());
    for (Transform* k : *kids) {
        if (!k->IsAlive()) continue;
        GameObject* g = k->gameObject();
        // Going active, each child decides by its own flag: one switched off stays off with its
        // whole subtree. Going inactive, every child still active follows.
        if (active) g->RefreshActive();
        else if (g->mActiveInHierarchy) g->PropagateActivation(false);
    }
}

// Takes ownership and wakes the component at once on an active object. On an inactive or unbuilt
// one it only joins the list, and PropagateActivation wakes it later.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->mGameObject = this;
    mComponents.push_back(std::move(c));
    mTransform->OnComponentsChanged();
    if (!mBuilt || !mActiveInHierarchy) return;
    // Set before the call, so that a hook toggling the object's activity cannot run Awake a second
    // time.
    raw->mAwoken = true;
    Engine::CallSafely("Awake", raw, [raw] {
        raw->OnBeforeAwake();
        raw->Awake();
    });
    if (raw->IsAlive() && raw->mEnabled && mActiveInHierarchy && !raw->mEnabledCalled) {
        raw->mEnabledCalled = true;
        Engine::OnComponentEnabled(raw);
        Engine::CallSafely("OnEnable", raw, [raw] { raw->OnEnable(); });
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    // An object has exactly one transform, so a new one replaces the old instead of being
    // appended. Ownership moves to a pointer of the derived type.
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return t;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// The new transform takes over the local pose, parent and children, so the object keeps its place
// in the hierarchy. Pointers to the old transform are redirected in both directions: the parent's
// child list and each child's parent link.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = mTransform;
    t->mGameObject = this;
    t->mLocalPosition = old->mLocalPosition;
    t->mLocalRotation = old->mLocalRotation;
    t->mLocalScale = old->mLocalScale;
    t->mParent = old->mParent;
    t->mChildren = old->mChildren;
    // Replacing in place keeps the order among siblings.
    if (t->mParent) std::replace(t->mParent->mChildren.begin(), t->mParent->mChildren.end(), old, t.get());
    for (Transform* c : t->mChildren) c->mParent = t.get();
    old->mChildren.clear();
    old->mParent = nullptr;
    mTransform = t.get();
    std::unique_ptr<Component> oldPtr = std::move(mComponents[0]);
    mComponents[0] = std::move(t);
    // The old transform leaves the update lists now: its memory goes at the end of the frame.
    Engine::OnComponentDisabled(oldPtr.get());
    oldPtr->MarkDead();
    Engine::Bury(std::move(oldPtr));
    mTransform->MarkChanged();
    if (mBuilt && mActiveInHierarchy) {
        Transform* raw = mTransform;
        raw->mAwoken = true;
        Engine::CallSafely("Awake", raw, [raw] {
            raw->OnBeforeAwake();
            raw->Awake();
        });
        raw->mEnabledCalled = true;
        Engine::OnComponentEnabled(raw);
        Engine::CallSafely("OnEnable", raw, [raw] { raw->OnEnable(); });
    }
}

// ---- search ----

static void CollectAll(GameObject* g, std::vector<GameObject*>& out, bool includeInactive) {
    // An inactive object ends the walk for its whole subtree, since nothing below it can be
    // active.
    if (!g->IsAlive() || (!includeInactive && !g->activeInHierarchy())) return;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) CollectAll(c->gameObject(), out, includeInactive);
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* s = SceneManager::GetSceneAt(i);
        if (!s->isLoaded()) continue;
        for (GameObject* r : s->roots()) CollectAll(r, out, includeInactive);
    }
    // Persistent roots come last, so when names repeat, Find meets the objects of the loaded
    // scenes first.
    if (Scene* p = SceneManager::PersistentScene())
        for (GameObject* r : p->roots()) CollectAll(r, out, includeInactive);
    return out;
}

// A path is split at its first slash: "A/B/C" looks for roots named "A" and passes "B/C" to the
// transform's own search. A plain name matches at any depth.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string rootName = nameOrPath.substr(0, slash);
        for (GameObject* g : AllObjects(false)) {
            // Several roots may share the name, so the search goes on until one of them leads to
            // an active object.
            if (g->transform()->parent() || g->name() != rootName) continue;
            Transform* t = g->transform()->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* g : AllObjects(false))
        if (g->name() == nameOrPath) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* g : AllObjects(false))
        if (g->mTag == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllObjects(false))
        if (g->mTag == tag) out.push_back(g);
    return out;
}

void GameObject::Destroy(Object* target, float delay) {
    // Null and already dead targets are ignored, so repeated calls do no harm once the object has
    // died.
    if (!target || !target->IsAlive()) return;
    Engine::QueueDestroy(target, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!IsValid(go)) return;
    if (go->mTransform->parent()) {
        Log::Warning("[GameObject] DontDestroyOnLoad only works for root objects ({})", go->mName);
        return;
    }
    Scene* p = SceneManager::PersistentScene();
    if (go->mScene == p) return;
    // Only the root list changes; children follow because they find their scene through the root.
    // No hooks run, as activity is unaffected.
    if (go->mScene) std::erase(go->mScene->mRoots, go);
    go->mScene = p;
    p->mRoots.push_back(go);
}

}  // namespace engine
