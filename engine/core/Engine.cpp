/*
 * Runs the frame loop and holds the shared state behind it: the objects, the per-hook call lists,
 * the queues for Start and routines, and the destruction queue. Components enter the lists when
 * enabled and leave a null entry when disabled, so a pass can go on by index while hooks change
 * things. Destruction has two stages: hooks run and objects are marked dead at once, but their
 * memory goes only at the end of the frame. The lists hold raw pointers, so they must be cleared
 * of dead components before that memory is freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The values index State::lists, State::listDirty and Component::mListIndex, so all three must
// keep this order.
enum ListKind { kFixed = 0, kUpdate = 1, kLate = 2 };

// Holds the handle and not the object, so an entry whose object has died in the meantime can be
// recognised and skipped.
struct DelayedDestroy {
    std::shared_ptr<ObjectHandle> handle;
    double due;
};

struct State {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> lists[3];
    bool listDirty[3] = {false, false, false};
    std::vector<Component*> pendingStart;
    std::vector<Component*> scheduled;  // components with routines or delayed calls
    std::vector<DelayedDestroy> destroyQueue;
    // The end of a frame's own lists, kept between frames so that they allocate nothing.
    std::vector<DelayedDestroy> dueDestroys;
    // Empty between frames; they hold dead objects and removed components only until
    // EndOfFrameDestruction frees them.
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::pair<int, EngineSystem*>> systems;
    // The frame's own copy of `systems` (a system may add or remove systems during the frame),
    // kept between frames so that copying it allocates nothing.
    std::vector<std::pair<int, EngineSystem*>> frameSystems;
    int frameDepth = 0;
    Platform* platform = nullptr;
    // Game time not yet used up by fixed steps, carried from frame to frame.
    double fixedAccumulator = 0;
    bool inRoutinePass = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// ---- registration ----

void Engine::Register(std::unique_ptr<GameObject> go) { S().objects.push_back(std::move(go)); }

// Adds the component to each hook list it is not already in, and queues its Start once. A skip
// flag, set when a base hook has run, keeps it out of that list for good, even after it is
// disabled and enabled again.
void Engine::OnComponentEnabled(Component* c) {
    auto& s = S();
    bool skip[3] = {c->mSkipFixedUpdate, c->mSkipUpdate, c->mSkipLateUpdate};
    for (int k = 0; k < 3; ++k) {
        if (skip[k] || c->mListIndex[k] >= 0) continue;
        c->mListIndex[k] = static_cast<int>(s.lists[k].size());
        s.lists[k].push_back(c);
    }
    if (!c->mStarted && !c->mPendingStart) {
        c->mPendingStart = true;
        s.pendingStart.push_back(c);
    }
}

// Nulls the entries instead of erasing them: RunList may be walking the list, and an erase would
// shift components past its index. CompactList closes the gaps later. Calling this twice does no
// harm, as the index is then -1.
void Engine::OnComponentDisabled(Component* c) {
    auto& s = S();
    for (int k = 0; k < 3; ++k) {
        int i = c->mListIndex[k];
        if (i >= 0 && i < static_cast<int>(s.lists[k].size()) && s.lists[k][i] == c) {
            s.lists[k][i] = nullptr;
            s.listDirty[k] = true;
        }
        c->mListIndex[k] = -1;
    }
}

// mScheduled keeps an owner in the list once, however many routines and delayed calls it has.
void Engine::ScheduleRoutines(Component* c) {
    if (c->mScheduled) return;
    c->mScheduled = true;
    S().scheduled.push_back(c);
}

void Engine::CallSafely(const char* hook, Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("[Engine] {} of {} threw: {}", hook, c ? c->name() : std::string("?"), e.what());
    } catch (...) {
        Log::Error("[Engine] {} of {} threw an unknown exception", hook, c ? c->name() : std::string("?"));
    }
}

// Removing first means that adding a system again moves it to the new order and does not run it
// twice. The stable sort keeps systems of equal order in the order they were added.
void Engine::AddSystem(EngineSystem* system, int order) {
    auto& v = S().systems;
    RemoveSystem(system);
    v.emplace_back(order, system);
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(S().systems, [system](auto& p) { return p.second == system; });
}

void Engine::SetPlatform(Platform* p) { S().platform = p; }
Platform* Engine::platform() { return S().platform; }
size_t Engine::ObjectCount() {
    size_t n = 0;
    for (auto& o : S().objects)
        if (o->IsAlive()) ++n;
    return n;
}
size_t Engine::UpdateListSize() {
    size_t n = 0;
    for (Component* c : S().lists[kUpdate])
        if (c) ++n;
    return n;
}

// ---- destruction ----

void Engine::QueueDestroy(Object* target, float delay) {
    // With a delay of 0 the object goes at the end of the current frame. A request made by a hook
    // during that destruction waits for the next frame, because the due entries have already been
    // taken out.
    S().destroyQueue.push_back({target->Handle(), Time::time + delay});
}

void Engine::Bury(std::unique_ptr<Object> dead) { S().graveyard.push_back(std::move(dead)); }

std::unique_ptr<GameObject> Engine::Release(GameObject* go) {
    auto& v = S().objects;
    for (auto& p : v)
        if (p.get() == go) {
            auto out = std::move(p);
            return out;
        }
    return nullptr;
}

// Runs the closing hooks but does not mark the component dead; the caller does that afterwards. A
// component that never woke gets no OnDestroy.
void EngineKillComponent(Component* c) {
    if (!c->IsAlive()) return;
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        Engine::OnComponentDisabled(c);
        Engine::CallSafely("OnDisable", c, [c] { c->OnDisable(); });
    }
    c->StopAllRoutines();
    c->CancelInvoke();
    if (c->mAwoken) Engine::CallSafely("OnDestroy", c, [c] { c->OnDestroy(); });
    // Again, because OnDestroy may have enabled the component and so put it back in the lists.
    Engine::OnComponentDisabled(c);
}

// A parent's hooks run before its children's. The loop reads the component count afresh each time,
// so components added by a hook are closed too.
void EngineKillTree(GameObject* go) {
    if (!go->IsAlive()) return;
    for (size_t i = 0; i < go->components().size(); ++i) EngineKillComponent(go->components()[i].get());
    // A copy: hooks may change the children meanwhile.
    static ScratchLists<Transform*> copies;
    auto kids = copies.Take();
    kids->assign(go->transform()->children().begin(), go->transform()->children().end());
    for (Transform* k : *kids) EngineKillTree(k->gameObject());
}

// For an object, all hooks of the tree run first, while every part is still alive and attached;
// only then is the tree detached and marked dead. The memory stays until the end of the frame, so
// pointers held by a running pass can still be asked IsAlive.
void GameObject::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        EngineKillTree(go);
        // Detach the tree from its parent or scene, then mark everything dead.
        Transform* t = go->mTransform;
        if (t->mParent) std::erase(t->mParent->mChildren, t);
        else if (go->mScene) std::erase(go->mScene->mRoots, go);
        t->mParent = nullptr;
        go->mScene = nullptr;
        // No hook runs below, so one list serves every call.
        static std::vector<GameObject*> stack;
        stack.assign(1, go);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (Transform* k : g->mTransform->mChildren) stack.push_back(k->gameObject());
            for (auto& c : g->mComponents) c->MarkDead();
            g->mActiveInHierarchy = false;
            g->MarkDead();
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("[GameObject] a Transform cannot be destroyed; destroy its object instead");
            return;
        }
        GameObject* go = c->gameObject();
        EngineKillComponent(c);
        c->MarkDead();
        if (go) {
            auto& v = go->mComponents;
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it->get() == c) {
                    // The component may be destroying itself from its own hook, so it is moved to
                    // the graveyard and not freed here.
                    Engine::Bury(std::move(*it));
                    v.erase(it);
                    break;
                }
            go->mTransform->OnComponentsChanged();
        }
    }
}

// ---- frame ----

struct EngineInternal {

// Closes the gaps and writes each component's new position back. For example [A, null, B] becomes
// [A, B], and B's index goes from 2 to 1; without that, disabling B later would miss its entry.
static void CompactList(int k) {
    auto& s = S();
    if (!s.listDirty[k]) return;
    auto& v = s.lists[k];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[r]->mListIndex[k] = static_cast<int>(w);
        v[w++] = v[r];
    }
    v.resize(w);
    s.listDirty[k] = false;
}

static void RunStarts() {
    auto& s = S();
    if (s.pendingStart.empty()) return;
    std::vector<Component*> batch;
    // Components enabled by a Start hook land in the emptied queue and wait for the next
    // RunStarts, so the batch does not change while it is walked.
    batch.swap(s.pendingStart);
    for (Component* c : batch) {
        if (!c->IsAlive()) continue;
        // Cleared before the enabled test, otherwise OnComponentEnabled would not queue a disabled
        // component again.
        c->mPendingStart = false;
        if (c->mStarted) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        c->mStarted = true;
        Engine::CallSafely("Start", c, [c] { c->Start(); });
    }
}

// Calls one hook on each started, live component of list k, then closes the gaps left by
// components that dropped out.
template <typename Fn>
static void RunList(int k, Fn call, bool Component::*skipFlag) {
    auto& s = S();
    size_t n = s.lists[k].size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.lists[k][i];
        if (!c || !c->mStarted || !c->IsAlive()) continue;
        Engine::CallSafely(k == kFixed ? "FixedUpdate" : (k == kUpdate ? "Update" : "LateUpdate"), c,
                           [&] { call(c); });
        // An override must not call the base hook: that sets the flag as well, and the component
        // would get no further calls of this hook.
        if (c->*skipFlag) {  // the base hook ran: this component has no such hook
            if (s.lists[k].size() > i && s.lists[k][i] == c) {
                s.lists[k][i] = nullptr;
                s.listDirty[k] = true;
                c->mListIndex[k] = -1;
            }
        }
    }
    CompactList(k);
}

// Steps each owner's routines, then makes its due delayed calls. Routines need an object active in
// the hierarchy, but not an enabled component; delayed calls are tested here only for a live
// component. Counts are taken beforehand, so work added during the pass waits for the next frame.
static void RunRoutinesAndInvokes() {
    auto& s = S();
    s.inRoutinePass = true;
    size_t n = s.scheduled.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.scheduled[i];
        if (!c->IsAlive()) continue;
        bool active = c->mGameObject && c->mGameObject->activeInHierarchy();
        size_t rn = c->mRoutines.size();
        for (size_t r = 0; r < rn && active; ++r) {
            auto* slot = c->mRoutines[r].get();
            if (slot->cancelled || slot->running || slot->routine.done()) continue;
            slot->running = true;
            slot->routine.Step();
            slot->running = false;
            if (!c->IsAlive() || !c->mGameObject->activeInHierarchy()) break;
        }
        size_t inv = c->mInvokes.size();
        for (size_t k = 0; k < inv && c->IsAlive(); ++k) {
            auto& e = c->mInvokes[k];
            if (e.cancelled || Time::time < e.due) continue;
            // A copy of the call: the call may add delayed calls, which can move the entries.
            const Component::InvokeEntry call = e;
            // The entry is updated before the call, as e may not be valid after it. Adding to due,
            // not to the current time, keeps the rhythm: with due 1.0 and repeat 0.5, a frame at
            // 1.6 calls once and sets due to 1.5, so the next frame calls again. A repeat of 0
            // calls once.
            if (e.repeat > 0) e.due += e.repeat;
            else e.cancelled = true;
            Engine::CallSafely("Invoke", c, [&call, c] { call.call(c, call.key); });
        }
    }
    // Drop finished and stopped routines; keep owners that still have work.
    size_t w = 0;
    for (size_t i = 0; i < s.scheduled.size(); ++i) {
        Component* c = s.scheduled[i];
        if (c->IsAlive()) {
            // A slot still marked running is kept, since its routine is on the call stack.
            std::erase_if(c->mRoutines, [](auto& sl) { return !sl->running && (sl->cancelled || sl->routine.done()); });
            std::erase_if(c->mInvokes, [](auto& e) { return e.cancelled; });
        } else {
            c->mRoutines.clear();
            c->mInvokes.clear();
        }
        // Clearing the flag lets ScheduleRoutines add the owner again when it next has work.
        if (c->IsAlive() && (!c->mRoutines.empty() || !c->mInvokes.empty())) s.scheduled[w++] = c;
        else c->mScheduled = false;
    }
    s.scheduled.resize(w);
    s.inRoutinePass = false;
}

// Destroys what is due, clears dead components from every list, and then frees the memory, in that
// order.
static void EndOfFrameDestruction() {
    auto& s = S();
    if (!s.destroyQueue.empty()) {
        // The due ones leave the queue in order; the later ones stay, in order.
        std::vector<DelayedDestroy>& due = s.dueDestroys;
        due.clear();
        size_t w = 0;
        for (size_t r = 0; r < s.destroyQueue.size(); ++r) {
            // With A due, B later and C due, A and C move out, B moves from place 1 to place 0,
            // and the queue shrinks to 1. The test on w avoids moving an entry onto itself.
            if (Time::time >= s.destroyQueue[r].due) due.push_back(std::move(s.destroyQueue[r]));
            else if (w++ != r) s.destroyQueue[w - 1] = std::move(s.destroyQueue[r]);
        }
        s.destroyQueue.resize(w);
        for (auto& d : due)
            if (d.handle->alive && d.handle->object) GameObject::DestroyImmediate(d.handle->object);
        due.clear();
    }
    // Dead objects leave the update lists before their memory goes.
    for (int k = 0; k < 3; ++k) CompactList(k);
    std::erase_if(s.pendingStart, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(s.scheduled, [](Component* c) {
        if (c->IsAlive()) return false;
        c->mScheduled = false;
        return true;
    });
    bool anyDead = false;
    for (auto& o : s.objects)
        if (!o->IsAlive()) anyDead = true;
    if (anyDead) {
        std::vector<std::unique_ptr<GameObject>>& dead = s.deadObjects;
        // Dead objects are taken out of the list before any is freed, so destructors run when
        // s.objects holds only live ones.
        for (auto& o : s.objects)
            if (!o->IsAlive()) dead.push_back(std::move(o));
        std::erase_if(s.objects, [](auto& p) { return !p; });
        dead.clear();  // frees components and transforms
    }
    s.graveyard.clear();
}
};

void Engine::Frame(double unscaledDt) {
    auto& s = S();
    // Limits the step after a stall. With a maximum of 0.1, a frame of 2 seconds moves game time
    // by 0.1 times the time scale, while realtimeSinceStartup still gains the full 2.
    float udt = static_cast<float>(std::min<double>(unscaledDt, Time::maximumDeltaTime));
    Time::unscaledDeltaTime = udt;
    Time::deltaTime = udt * Time::timeScale;
    Time::unscaledTime += udt;
    Time::realtimeSinceStartup += unscaledDt;
    Time::time += Time::deltaTime;
    Time::frameCount++;

    if (s.platform && !s.platform->PollEvents()) Application::Quit();
    std::vector<std::pair<int, EngineSystem*>> nested;  // only for a frame run inside a frame
    // A nested frame needs its own copy, because the outer frame is still walking frameSystems.
    auto& systems = s.frameDepth == 0 ? s.frameSystems : nested;
    systems.assign(s.systems.begin(), s.systems.end());
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(s.frameDepth);
    for (auto& [o, sys] : systems) sys->FrameStart();

    EngineInternal::RunStarts();
    s.fixedAccumulator += Time::deltaTime;
    float frameDt = Time::deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 saved up, two steps run and 0.01 is carried over. The
    // small tolerance keeps rounding from delaying a step that is just reached.
    while (s.fixedAccumulator + 1e-7 >= Time::fixedDeltaTime && steps < 8) {
        s.fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        Time::inFixedStep = true;
        // Hooks that read deltaTime in a fixed step get the fixed length; the frame's own value is
        // put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        EngineInternal::RunList(kFixed, [](Component* c) { c->FixedUpdate(); }, &Component::mSkipFixedUpdate);
        for (auto& [o, sys] : systems) sys->FixedStep(Time::fixedDeltaTime);
        Time::inFixedStep = false;
        Time::deltaTime = frameDt;
    }
    if (steps == 8) s.fixedAccumulator = 0;  // a long stall does not snowball

    // Catches components enabled by the first Start calls or the fixed steps, so that they start
    // before this frame's Update.
    EngineInternal::RunStarts();
    EngineInternal::RunList(kUpdate, [](Component* c) { c->Update(); }, &Component::mSkipUpdate);
    EngineInternal::RunRoutinesAndInvokes();
    EngineInternal::RunList(kLate, [](Component* c) { c->LateUpdate(); }, &Component::mSkipLateUpdate);
    for (auto& [o, sys] : systems) sys->AfterLateUpdate();
    SceneManager::Step();
    for (auto& [o, sys] : systems) sys->Render();
    // After Render, so an object queued for destruction in this frame is still there when the
    // systems draw.
    EngineInternal::EndOfFrameDestruction();
    for (auto& [o, sys] : systems) sys->EndOfFrame();
}

void Engine::BroadcastPause(bool paused) {
    // Set before the hooks run, so they read the new state.
    Application::isPaused = paused;
    for (GameObject* g : GameObject::AllObjects(false))
        for (size_t i = 0; i < g->components().size(); ++i) {
            Component* c = g->components()[i].get();
            if (c->IsAlive() && c->mAwoken) CallSafely("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
        }
}

void Engine::BroadcastFocus(bool focused) {
    Application::isFocused = focused;
    for (GameObject* g : GameObject::AllObjects(false))
        for (size_t i = 0; i < g->components().size(); ++i) {
            Component* c = g->components()[i].get();
            if (c->IsAlive() && c->mAwoken) CallSafely("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focused); });
        }
}

// Only sends the hook; it destroys nothing and sets no flag.
void Engine::BroadcastQuit() {
    for (GameObject* g : GameObject::AllObjects(true))
        for (size_t i = 0; i < g->components().size(); ++i) {
            Component* c = g->components()[i].get();
            if (c->IsAlive() && c->mAwoken) CallSafely("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
        }
}

void Engine::Reset() {
    auto& s = S();
    // A copy, since a system may remove itself in Shutdown.
    auto systems = s.systems;
    for (auto& [o, sys] : systems) sys->Shutdown();
    // Destroy roots of every scene (children go with them), then any stray object.
    for (GameObject* g : GameObject::AllObjects(true))
        if (!g->transform()->parent()) GameObject::DestroyImmediate(g);
    for (auto& o : s.objects)
        if (o->IsAlive() && !o->transform()->parent()) GameObject::DestroyImmediate(o.get());
    // Drops delayed requests, which would otherwise outlast the reset and be measured against the
    // new clock.
    s.destroyQueue.clear();
    EngineInternal::EndOfFrameDestruction();
    s.objects.clear();
    for (auto& l : s.lists) l.clear();
    s.pendingStart.clear();
    s.scheduled.clear();
    s.graveyard.clear();
    // Left over time would make the first fixed step after a reset come early.
    s.fixedAccumulator = 0;
    SceneManager::Clear();
    Time::Reset();
    Application::ClearQuit();
    Application::isFocused = true;
    Application::isPaused = false;
}

}  // namespace engine
