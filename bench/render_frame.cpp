// Rendered frames of many sprites and additive particles with SDL's software renderer at
// 1280x720 (offscreen): sprites of twelve different textures (icons and portraits) at sizes
// from a quarter to twice their own, and particle systems simulated every frame (the
// particles move, grow, fade and are born and die, so their quads change from frame to
// frame). What is timed is the Render phase and the present. Budget: at most 5 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

std::vector<std::shared_ptr<const Sprite>> Sprites() {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const char* p : {"UI/Icons/booster_hp", "UI/Icons/booster_ki", "UI/Icons/booster_power",
                          "UI/Icons/currency_diamond", "UI/Icons/currency_obol", "UI/Icons/node_won",
                          "UI/Icons/reward_character", "UI/Icons/stars_3", "UI/Portraits/brakk_avatar",
                          "UI/Portraits/calla_avatar", "UI/Portraits/nyx_avatar", "Debug/SmokeCoin"})
        if (auto s = Resources::Load<Sprite>(p)) out.push_back(s);
    return out;
}

void RunFrame(benchmark::State& state, int sprites, int particles, bool rotated) {
    auto window = benchwindow::Open(state, 1280, 720);
    if (!window) return;
    SdlPlatform& platform = *window;
    Random::Seed(7);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 5;
    auto kinds = Sprites();
    if (kinds.empty()) {
        state.SkipWithError("no sprite could be loaded");
        return;
    }
    for (int i = 0; i < sprites; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
        const float scale = Random::Range(0.25f, 2.0f);
        go->transform()->SetLocalScale({scale, scale, 1});
        if (rotated) go->transform()->SetRotation(Random::Range(0.0f, 360.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = kinds[static_cast<size_t>(i) % kinds.size()];
        sr->sortingOrder = i % 7;
    }
    std::vector<ParticleSystem*> systems;
    for (int k = 0; k < 4 && particles > 0; ++k) {
        auto* go = GameObject::Create("Fx");
        go->transform()->SetPosition({-6.0f + 4.0f * k, -2, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->maxParticles = particles / 4;
        ps->startSize = RandomRange(0.08f, 0.3f);
        ps->startSpeed = RandomRange(1, 4);
        ps->startLifetime = RandomRange(1.0f, 2.0f);
        ps->rateOverTime = static_cast<float>(particles / 4) / 1.5f;  // about full all the time
        ps->shape.angle = 180;
        ps->additive = true;
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->sortingLayerName = "Effect";
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = AnimationCurve::Linear(0.5f, 1.5f);
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = Gradient::TwoColor({1, 0.8f, 0.4f, 1}, {1, 0.3f, 0.1f, 0});
        ps->Play();
        systems.push_back(ps);
    }
    for (int i = 0; i < 90; ++i)  // two seconds of frames: every system full and spread out
        for (ParticleSystem* ps : systems) ps->Simulate(1.0f / 45.0f);
    RenderSystem::I().RenderFrame();
    if (const char* shot = std::getenv("OBOL_BENCH_SCREENSHOT"))  // for a look at the frame
        platform.SaveScreenshot(std::string(shot) + (rotated ? "_rotated" : "_upright") + ".png");
    benchframe::TimeFrames(state, [&] {
        for (ParticleSystem* ps : systems) ps->Simulate(1.0f / 45.0f);
        RenderSystem::I().RenderFrame();
        platform.EndFrame(0);
    });
    state.counters["drawCalls"] = Graphics::device().stats().drawCalls;
    state.counters["triangles"] = Graphics::device().stats().triangles;
    Engine::Reset();
}

// Upright sprites, as most of a 2D frame is (stage layers, effects, portraits).
void BM_RenderFrame(benchmark::State& state) {
    RunFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
// Every sprite turned: the general triangle path.
void BM_RenderFrameRotatedSprites(benchmark::State& state) {
    RunFrame(state, 500, 2000, true);
}

}  // namespace

BENCHMARK(BM_RenderFrame)
    ->Args({500, 2000})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({0, 2000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameRotatedSprites)->Unit(benchmark::kMillisecond);
