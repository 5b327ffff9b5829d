#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem& RenderSystem::I() {
    static RenderSystem s;
    return s;
}

void RenderSystem::AddScreenPass(ScreenPass* pass, int order) {
    RemoveScreenPass(pass);
    auto it = std::upper_bound(mPasses.begin(), mPasses.end(), order,
                               [](int o, const std::pair<int, ScreenPass*>& e) { return o < e.first; });
    mPasses.insert(it, {order, pass});
}

void RenderSystem::RemoveScreenPass(ScreenPass* pass) {
    std::erase_if(mPasses, [pass](const auto& e) { return e.second == pass; });
}

void RenderSystem::Add(Renderer* r) {
    if (std::find(mRenderers.begin(), mRenderers.end(), r) == mRenderers.end()) mRenderers.push_back(r);
}

void RenderSystem::Remove(Renderer* r) { std::erase(mRenderers, r); }

std::vector<Renderer*> RenderSystem::SortedRenderers() const {
    std::vector<Renderer*> out;
    std::vector<std::pair<SortKey, Renderer*>> keyed;
    Sort(out, keyed);
    return out;
}

void RenderSystem::Sort(std::vector<Renderer*>& out,
                        std::vector<std::pair<SortKey, Renderer*>>& keyed) const {
    keyed.clear();
    for (Renderer* r : mRenderers)
        if (r->IsAlive() && r->isActiveAndEnabled())
            keyed.push_back(
                {{r->sortingLayerIndex(), r->sortingOrder, r->transform()->position().z, r->enableSerial()},
                 r});
    // The enable serials are unique, so the order is total and an unstable sort is exact.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        if (a.first.z != b.first.z) return a.first.z > b.first.z;  // farther first
        return a.first.serial < b.first.serial;
    });
    out.clear();
    for (const auto& k : keyed) out.push_back(k.second);
}

void RenderSystem::UpdateVisibility() {
    std::vector<Rect>& views = mViews;
    views.clear();
    for (Camera* c : Camera::allEnabled())
        if (c->isActiveAndEnabled()) views.push_back(c->ViewRect());
    std::vector<Ref<GameObject>>& leaving = mLeaving;
    leaving.clear();
    for (Renderer* r : mRenderers) {
        Rect b;
        if (!r->isActiveAndEnabled() || !r->WorldBounds(b)) continue;
        bool seen = false;
        for (const Rect& v : views) seen = seen || v.Overlaps(b);
        if (r->mVisible && !seen) leaving.emplace_back(r->gameObject());
        r->mVisible = seen;
    }
    // Sent after the scan: a handler may switch objects off, which changes the renderer list.
    for (auto& ref : leaving) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        // Its components as they are now: a handler may add or remove some.
        std::vector<Component*>& told = mTold;
        told.clear();
        for (const auto& c : go->components())
            if (c->IsAlive()) told.push_back(c.get());
        for (Component* c : told)
            Engine::CallSafely("OnBecameInvisible", c, [c] { c->OnBecameInvisible(); });
    }
    leaving.clear();  // hold no references between frames
    mTold.clear();
}

void RenderSystem::RenderFrame() {
    // A frame drawn from inside a frame (a screenshot taken by a screen pass) gets its own lists.
    std::vector<Renderer*> ownSorted;
    std::vector<std::pair<SortKey, Renderer*>> ownKeyed;
    std::vector<std::pair<int, ScreenPass*>> ownPasses;
    const bool nested = mInFrame;
    auto& sorted = nested ? ownSorted : mSorted;
    auto& keyed = nested ? ownKeyed : mKeyed;
    auto& passes = nested ? ownPasses : mPassesThisFrame;
    // The view test belongs to the frame itself, not to a screenshot drawn inside it.
    if (!nested) UpdateVisibility();
    mInFrame = true;
    Camera* cam = Camera::main();
    Graphics::BeginFrame(cam ? cam->backgroundColor : Color::Black());
    Graphics::SetCamera(cam);
    // A pass may add or remove passes while it draws: this frame keeps the list it began with.
    passes.assign(mPasses.begin(), mPasses.end());
    // Every pass is asked (each may get ready for its drawing), and one covering the window
    // hides the whole world.
    bool covered = false;
    for (auto& [order, pass] : passes) covered = pass->CoversWindow() || covered;
    if (!nested) mWorldDrawn = cam && !covered;
    if (cam && !covered) {
        Sort(sorted, keyed);
        for (Renderer* r : sorted) {
            Graphics::SetSpace(DrawSpace::World);
            Engine::CallSafely("Render", r, [r] { r->Render(); });
        }
    }
    for (auto& [order, pass] : passes) {
        Graphics::SetSpace(DrawSpace::Screen);
        pass->DrawScreen();
    }
    Graphics::SetSpace(DrawSpace::World);
    Graphics::EndFrame();
    ++mFrames;
    mInFrame = nested;
}

}  // namespace engine
