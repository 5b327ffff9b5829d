/*
 * Keeps the list of scenes and moves scenes in and out of it, at once or a step per frame.
 * Asynchronous requests wait in one queue and Step works on the front entry, so loads and unloads
 * run in the order they were asked for. Both load paths build the root objects first and hand them
 * to the scene afterwards. Destroying or waking objects can call back into SceneManager, so
 * entries leave the queue before such calls or are marked rather than erased.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {

namespace {

// One queued load or unload. A load keeps its state here between steps: the template, the roots
// built so far and the index of the next one.
struct PendingOp {
    enum Kind { Load, Unload } kind = Load;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Additive;
    Scene* scene = nullptr;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const Template> tmpl;
    std::vector<GameObject*> built;  // roots built so far, not yet awake
    size_t next = 0;
    bool started = false;
    bool cancelled = false;  // dropped when it comes to the front
};

// The persistent scene sits outside scenes, so loops that unload or count the list pass it by.
// Step holds a reference to the front of ops while game code may append; appending to a deque
// leaves that reference valid.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::deque<PendingOp> ops;
};

SceneState& SS() {
    static SceneState s;
    return s;
}

Scene* NewScene() {
    auto s = std::make_unique<Scene>();
    Scene* raw = s.get();
    SS().scenes.push_back(std::move(s));
    return raw;
}

}  // namespace

std::string SceneManager::SceneName(int buildIndex) {
    auto list = Resources::LoadJson("Scenes/SceneList");
    // The index is tested before the entry is read. A missing list, a bad index or an entry that
    // is not a string gives an empty name, which the loaders take as unknown.
    if (!list || !list->is_array() || buildIndex < 0 || buildIndex >= static_cast<int>(list->size()) ||
        !(*list)[buildIndex].is_string())
        return "";
    return (*list)[buildIndex].get<std::string>();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    Scene* s = NewScene();
    s->mName = name;
    s->mLoaded = true;
    if (!SS().active) SS().active = s;
    return s;
}

Scene* SceneManager::PersistentScene() {
    auto& st = SS();
    if (!st.persistent) {
        st.persistent = std::make_unique<Scene>();
        st.persistent->mName = "DontDestroyOnLoad";
        st.persistent->mLoaded = true;
        st.persistent->mPersistent = true;
    }
    return st.persistent.get();
}

// Does not return null: with no active scene it takes the first loaded one, and failing that
// creates an empty "Untitled".
Scene* SceneManager::GetActiveScene() {
    auto& st = SS();
    if (!st.active) {
        for (auto& s : st.scenes)
            if (s->mLoaded) return st.active = s.get();
        st.active = CreateScene("Untitled");
    }
    return st.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->mLoaded || scene->mPersistent) return false;
    SS().active = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : SS().scenes)
        if (s->mBuildIndex == buildIndex && s->mLoaded) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : SS().scenes)
        if (s->mName == name && s->mLoaded) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(SS().scenes.size()); }
Scene* SceneManager::GetSceneAt(int index) {
    auto& v = SS().scenes;
    return index >= 0 && index < static_cast<int>(v.size()) ? v[index].get() : nullptr;
}

// Frees the Scene itself, so pointers to it are dead afterwards.
void SceneManager::Unload(Scene* scene) {
    auto& st = SS();
    std::vector<GameObject*> roots = scene->mRoots;
    for (GameObject* r : roots) GameObject::DestroyImmediate(r);
    scene->mRoots.clear();
    scene->mLoaded = false;
    if (st.active == scene) st.active = nullptr;
    std::erase_if(st.scenes, [scene](auto& p) { return p.get() == scene; });
    // Queued operations on this scene lose their pointer; a queued unload then has nothing to
    // destroy but still finishes.
    for (auto& op : st.ops)
        if (op.scene == scene) op.scene = nullptr;
}

static Scene* BeginLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<const Template>& tmpl) {
    std::string name = SceneManager::SceneName(buildIndex);
    if (name.empty()) {
        Log::Error("[SceneManager] no scene with build index {} in Scenes/SceneList", buildIndex);
        return nullptr;
    }
    tmpl = Resources::Load<Template>("Scenes/" + name);
    if (!tmpl) return nullptr;  // Resources logged the path
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) old.push_back(SceneManager::GetSceneAt(i));
        for (Scene* s : old) SceneManager::UnloadSceneAsync(s);
    }
    Scene* s = SceneManager::CreateScene(name);
    return s;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::shared_ptr<const Template> tmpl;
    if (mode == LoadSceneMode::Single) {
        // Single loads replace everything but the persistent objects, at once.
        std::string name = SceneName(buildIndex);
        // Checked before anything is unloaded, so a bad index or an unreadable template leaves the
        // current scenes standing.
        if (name.empty() || !Resources::Load<Template>("Scenes/" + name)) {
            Log::Error("[SceneManager] cannot load scene {}", buildIndex);
            return nullptr;
        }
        while (!SS().scenes.empty()) Unload(SS().scenes.back().get());
    }
    // Additive even for a single load, as the old scenes are already gone.
    Scene* s = BeginLoad(buildIndex, LoadSceneMode::Additive, tmpl);
    if (!s) return nullptr;
    s->mBuildIndex = buildIndex;
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < tmpl->rootCount(); ++i)
        if (GameObject* g = tmpl->BuildRoot(i)) roots.push_back(g);
    // A second pass, so that all roots exist before the first joins the scene.
    for (GameObject* g : roots) g->Build(nullptr, s);
    if (mode == LoadSceneMode::Single || !SS().active) SS().active = s;
    return s;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto list = Resources::LoadJson("Scenes/SceneList");
    // The position in the list is the build index; with duplicate names the lowest wins.
    if (list && list->is_array())
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] == name) return LoadScene(static_cast<int>(i), mode);
    Log::Error("[SceneManager] no scene named {} in Scenes/SceneList", name);
    return nullptr;
}

// Nothing is read yet: the entry waits for Step, which leaves the caller time to set completed on
// the returned operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    PendingOp p;
    p.kind = PendingOp::Load;
    p.buildIndex = buildIndex;
    p.mode = mode;
    p.op = op;
    SS().ops.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || scene->mPersistent) {
        // Nothing to unload: the operation comes back done, with no entry queued and no call of
        // completed.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    PendingOp p;
    p.kind = PendingOp::Unload;
    p.scene = scene;
    p.op = op;
    SS().ops.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

bool SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) return false;
    auto& st = SS();
    // Marked, not erased: a cancel can come from game code woken while a step holds the front.
    auto it = std::find_if(st.ops.begin(), st.ops.end(), [&op](const PendingOp& p) {
        return p.kind == PendingOp::Load && p.op == op && !p.cancelled;
    });
    if (it == st.ops.end()) return false;
    // Set before anything is destroyed, so a second cancel of the same operation returns false.
    it->cancelled = true;
    // Built but never put into the scene: no component has woken, so none is told.
    std::vector<GameObject*> built = std::move(it->built);
    for (GameObject* g : built) GameObject::DestroyImmediate(g);
    if (it->scene) Unload(it->scene);  // also clears it->scene
    op->isDone = true;
    op->cancelled = true;
    return true;
}

static void Finish(PendingOp& p) {
    p.op->isDone = true;
    p.op->progress = 1;
    if (p.op->completed) {
        // Called through a copy, so the callback may replace or clear completed while it runs.
        auto cb = p.op->completed;
        cb();
    }
}

// Handles one entry per call. A load spends its first step on reading the template and creating
// the scene, and later steps on building up to rootsPerFrame roots each.
void SceneManager::Step() {
    auto& st = SS();
    while (!st.ops.empty() && st.ops.front().cancelled) st.ops.pop_front();
    if (st.ops.empty()) return;
    PendingOp& p = st.ops.front();
    if (p.kind == PendingOp::Unload) {
        // Out of the queue first: the objects told of their end may queue or cancel loads.
        PendingOp done = std::move(p);
        st.ops.pop_front();
        if (done.scene) Unload(done.scene);
        Finish(done);
        return;
    }
    if (!p.started) {
        p.started = true;
        std::string name = SceneName(p.buildIndex);
        if (name.empty()) Log::Error("[SceneManager] no scene with build index {} in Scenes/SceneList", p.buildIndex);
        else p.tmpl = Resources::Load<Template>("Scenes/" + name);
        if (!p.tmpl) {
            PendingOp done = std::move(p);
            st.ops.pop_front();
            // A failed load still finishes: isDone is set and completed runs, with the cause left
            // to the log.
            Finish(done);
            return;
        }
        if (p.mode == LoadSceneMode::Single) {
            while (!st.scenes.empty()) Unload(st.scenes.back().get());
            if (p.cancelled) return;  // by an object told of its end
        }
        p.scene = CreateScene(name);
        p.scene->mBuildIndex = p.buildIndex;
        p.scene->mLoaded = false;  // not visible to searches until complete
        p.op->progress = 0.1f;
        return;
    }
    size_t total = p.tmpl->rootCount();
    for (int n = 0; n < rootsPerFrame && p.next < total; ++n, ++p.next)
        if (GameObject* g = p.tmpl->BuildRoot(p.next)) p.built.push_back(g);
    // With 20 roots at 8 per step this reads 0.42, 0.74 and 0.9; Finish then sets 1. An empty
    // template goes straight to 0.9.
    p.op->progress = 0.1f + 0.8f * (total ? static_cast<float>(p.next) / total : 1.0f);
    if (p.next < total) return;
    // Out of the queue before the roots wake: woken code may queue loads, and a cancel of this one
    // now returns false.
    PendingOp done = std::move(p);
    st.ops.pop_front();
    if (done.scene) {
        done.scene->mLoaded = true;
        for (GameObject* g : done.built) g->Build(nullptr, done.scene);
        // The "Untitled" placeholder made by GetActiveScene gives way to a finished load, even an
        // additive one.
        if (done.mode == LoadSceneMode::Single || !st.active || st.active->mName == "Untitled")
            st.active = done.scene;
    }
    Finish(done);
}

// Queued operations are dropped without running completed. The persistent scene is emptied but not
// freed, so pointers to it stay valid.
void SceneManager::Clear() {
    auto& st = SS();
    st.ops.clear();
    while (!st.scenes.empty()) Unload(st.scenes.back().get());
    if (st.persistent) {
        std::vector<GameObject*> roots = st.persistent->mRoots;
        for (GameObject* r : roots) GameObject::DestroyImmediate(r);
        st.persistent->mRoots.clear();
    }
    st.active = nullptr;
}

}  // namespace engine
