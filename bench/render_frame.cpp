// One rendered frame of 500 sprites and 2,000 additive particles with SDL's software renderer
// at 1280x720 (offscreen). Budget: at most 5 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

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

static void RunFrame(benchmark::State& state, int sprites, int particles, bool rotated) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Resources::SetRoot(std::string(OBOL_SOURCE_DIR) + "/assets");
    SdlPlatformOptions o;
    o.software = true;
    o.audio = false;
    SdlPlatform platform(o);
    if (!platform.ok()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Random::Seed(7);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 5;
    auto sprite = Resources::Load<Sprite>("Debug/SmokeCoin");
    for (int i = 0; i < sprites; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
        if (rotated) go->transform()->SetRotation(Random::Range(0.0f, 360.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = i % 7;
    }
    for (int k = 0; k < 4; ++k) {
        auto* go = GameObject::Create("Fx");
        go->transform()->SetPosition({-6.0f + 4.0f * k, -2, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->maxParticles = particles / 4;
        ps->startSize = RandomRange(0.08f, 0.2f);
        ps->startSpeed = RandomRange(1, 4);
        ps->startLifetime = 100;
        ps->shape.angle = 180;
        ps->additive = true;
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->sortingLayerName = "Effect";
        ps->Emit(particles / 4);
        ps->Simulate(0.5f);
    }
    for (auto _ : state) {
        RenderSystem::I().RenderFrame();
        platform.EndFrame(0);
    }
    state.counters["drawCalls"] = Graphics::device().stats().drawCalls;
    state.counters["triangles"] = Graphics::device().stats().triangles;
    Engine::Reset();
}
// Upright sprites, as most of a 2D frame is (stage layers, effects, portraits).
static void BM_RenderFrame(benchmark::State& state) {
    RunFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
// Every sprite turned: the general triangle path.
static void BM_RenderFrameRotatedSprites(benchmark::State& state) { RunFrame(state, 500, 2000, true); }
BENCHMARK(BM_RenderFrame)->Args({500, 2000})->Args({0, 0})->Args({500, 0})->Args({0, 2000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameRotatedSprites)->Unit(benchmark::kMillisecond);
