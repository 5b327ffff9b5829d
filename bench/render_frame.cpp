// Rendered frames of many sprites and additive particles with SDL's software renderer at
// 1280x720 (offscreen): sprites of twelve different textures (icons and portraits) at sizes
// from a quarter to twice their own, and particle systems simulated every frame (the
// particles move, grow, fade and are born and die, so their quads change from frame to
// frame). As in a game, the sprites move every frame (and the turned ones turn), so the
// device's kept pixels of a frame's unchanged first draws cannot stand in for drawing them;
// one row keeps its sprites still, to measure that reuse under moving effects. "reusedDraws"
// is the mean number of draws a frame took from the kept pixels. What is timed is moving the
// sprites, simulating the particles, the Render phase and the present. Budget: at most 5 ms
// per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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

// The sprites' motion: each drifts across the view, bouncing off its edges, and turns.
struct Drift {
    Transform* transform;
    Vec2 velocity;  // units a second
    float spin;     // degrees a second
};
constexpr float kHalfWidth = 8.5f, kHalfHeight = 4.5f;
constexpr float kDt = 1.0f / 45.0f;

void Move(std::vector<Drift>& drifts) {
    for (Drift& d : drifts) {
        Vec3 p = d.transform->position() + Vec3{d.velocity.x * kDt, d.velocity.y * kDt, 0};
        // Past an edge: heading back in.
        if (std::abs(p.x) > kHalfWidth) d.velocity.x = std::copysign(d.velocity.x, -p.x);
        if (std::abs(p.y) > kHalfHeight) d.velocity.y = std::copysign(d.velocity.y, -p.y);
        d.transform->SetPosition(p);
        if (d.spin != 0) d.transform->SetRotation(d.transform->rotation() + d.spin * kDt);
    }
}

enum class Motion { Still, Moving, MovingAndTurning };

void RunFrame(benchmark::State& state, int sprites, int particles, Motion motion) {
    const bool rotated = motion == Motion::MovingAndTurning;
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
    std::vector<Drift> drifts;
    for (int i = 0; i < sprites; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(
            {Random::Range(-kHalfWidth, kHalfWidth), Random::Range(-kHalfHeight, kHalfHeight), 0});
        const float scale = Random::Range(0.25f, 2.0f);
        go->transform()->SetLocalScale({scale, scale, 1});
        if (rotated) go->transform()->SetRotation(Random::Range(0.0f, 360.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = kinds[static_cast<size_t>(i) % kinds.size()];
        sr->sortingOrder = i % 7;
        if (motion != Motion::Still)
            drifts.push_back({go->transform(),
                              {Random::Range(-3.0f, 3.0f), Random::Range(-2.0f, 2.0f)},
                              rotated ? Random::Range(-180.0f, 180.0f) : 0.0f});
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
        for (ParticleSystem* ps : systems) ps->Simulate(kDt);
    RenderSystem::I().RenderFrame();
    if (const char* shot = std::getenv("OBOL_BENCH_SCREENSHOT"))  // for a look at the frame
        platform.SaveScreenshot(std::string(shot) + (rotated ? "_rotated" : "_upright") + ".png");
    const RenderDevice::Stats& stats = Graphics::device().stats();
    double reused = 0, alive = 0;
    benchframe::TimeFrames(state, [&] {
        Move(drifts);
        for (ParticleSystem* ps : systems) ps->Simulate(kDt);
        RenderSystem::I().RenderFrame();
        platform.EndFrame(0);
        reused += stats.reusedDraws;
        for (ParticleSystem* ps : systems) alive += ps->particleCount();
    });
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["reusedDraws"] = reused / frames;
    state.counters["particles"] = alive / frames;  // alive on average: the systems stay full
    Engine::Reset();
}

// Upright sprites, as most of a 2D frame is (stage layers, effects, portraits), moving.
void BM_RenderFrame(benchmark::State& state) {
    RunFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Motion::Moving);
}
// Every sprite turned and turning: the general triangle path.
void BM_RenderFrameRotatedSprites(benchmark::State& state) {
    RunFrame(state, 500, 2000, Motion::MovingAndTurning);
}
// Still sprites under moving particles, as a stage's layers under a fight's effects: the
// sprites' pixels come from the last frame's, and only the particles are drawn.
void BM_RenderFrameStillSprites(benchmark::State& state) {
    RunFrame(state, 500, 2000, Motion::Still);
}

}  // namespace

BENCHMARK(BM_RenderFrame)
    ->Args({500, 2000})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({0, 2000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameRotatedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameStillSprites)->Unit(benchmark::kMillisecond);
