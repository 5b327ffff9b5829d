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
    out.reserve(mRenderers.size());
    for (Renderer* r : mRenderers)
        if (r->IsAlive() && r->isActiveAndEnabled()) out.push_back(r);
    struct Key {
        int layer, order;
        float z;
        uint64_t serial;
    };
    std::vector<std::pair<Key, Renderer*>> keyed;
    keyed.reserve(out.size());
    for (Renderer* r : out)
        keyed.push_back({{r->sortingLayerIndex(), r->sortingOrder, r->transform()->position().z, r->enableSerial()}, r});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        if (a.first.z != b.first.z) return a.first.z > b.first.z;  // farther first
        return a.first.serial < b.first.serial;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

void RenderSystem::RenderFrame() {
    Camera* cam = Camera::main();
    Graphics::BeginFrame(cam ? cam->backgroundColor : Color::Black());
    Graphics::SetCamera(cam);
    if (cam) {
        for (Renderer* r : SortedRenderers()) {
            Graphics::SetSpace(DrawSpace::World);
            Engine::CallSafely("Render", r, [r] { r->Render(); });
        }
    }
    auto passes = mPasses;
    for (auto& [order, pass] : passes) {
        Graphics::SetSpace(DrawSpace::Screen);
        pass->DrawScreen();
    }
    Graphics::SetSpace(DrawSpace::World);
    Graphics::EndFrame();
    ++mFrames;
}

}  // namespace engine
