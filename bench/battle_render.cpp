// A running fight's frame, whole (update, skeleton posing, drawing and presenting), through the
// software renderer at 1280x720 and 2400x1080. The battle scene itself is not assembled here:
// this is a stand-in built from the pieces a fight draws. A real stage ("Map/stage_canyon"),
// two real fighter skeletons facing each other and animating their attacks, a HUD canvas
// (portraits, health and ki bars, names, timer, combo counter), the touch controls, a skill in
// flight (a turned sprite with an additive trail) and hit sparks (additive bursts).
// Targets: a quarter of the 45 fps budget at 1280x720 (5.5 ms), half of it at 2400x1080, and
// no heap allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/anim/CVSkeletonAnimator.h"

using namespace engine;

namespace {

RectTransform* UiBox(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

Image* UiImage(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
               const std::string& sprite = "") {
    auto* img = UiBox(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
}

Text* UiText(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const std::string& s, float fontSize, TextAnchor align) {
    auto* t = UiBox(name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = align;
    return t;
}

// One side's HUD: portrait, health bar (filled), ki bar, name. mirror: the enemy's, on the right.
void SideHud(Transform* canvas, bool mirror, const std::string& fighter, const std::string& name) {
    const float s = mirror ? -1.0f : 1.0f;
    const Vec2 anchor{mirror ? 1.0f : 0.0f, 1.0f};
    UiImage("Frame", canvas, anchor, {s * 24, -20}, {620, 150}, {0.05f, 0.06f, 0.12f, 0.75f});
    UiImage("Portrait", canvas, anchor, {s * 36, -32}, {124, 124}, Color::White(),
            "UI/Portraits/" + fighter + "_avatar");
    UiImage("HpBack", canvas, anchor, {s * 176, -44}, {440, 40}, {0.15f, 0.02f, 0.02f, 1});
    Image* hp = UiImage("Hp", canvas, anchor, {s * 176, -44}, {440, 40}, {0.95f, 0.78f, 0.15f, 1});
    hp->type = Image::Type::Filled;
    hp->fillOrigin = mirror ? 1 : 0;
    hp->SetFillAmount(mirror ? 0.55f : 0.8f);
    Image* ki = UiImage("Ki", canvas, anchor, {s * 176, -94}, {300, 22}, {0.2f, 0.7f, 1.0f, 1});
    ki->type = Image::Type::Filled;
    ki->SetFillAmount(0.6f);
    UiText("Name", canvas, anchor, {s * 176, -122}, {400, 40}, name, 30,
           mirror ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
}

struct Fight {
    Transform* skill = nullptr;
    ParticleSystem* sparks = nullptr;
    Text* timer = nullptr;
    Text* combo = nullptr;
    int frame = 0;
};

ParticleSystem* Effect(const std::string& name, Vec3 at, Color c, float size, float speed, float rate) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = c;
    ps->startSize = RandomRange(size * 0.5f, size);
    ps->startSpeed = RandomRange(speed * 0.5f, speed);
    ps->startLifetime = RandomRange(0.3f, 0.6f);
    ps->rateOverTime = rate;
    ps->shape.angle = 180;
    ps->maxParticles = 400;
    ps->additive = true;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->sortingLayerName = "Effect";
    return ps;
}

void Build(Fight& f) {
    Random::Seed(11);
    GameObject* camGo = GameObject::Create("BattleCamera");
    camGo->transform()->SetPosition({0, 80, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 95;
    Instantiate("Map/stage_canyon");

    const char* models[2] = {"Skeletons/brakk_1", "Skeletons/nyx_1"};
    const char* attacks[2] = {"basic_attack_punch_01", "basic_attack_kick_01"};
    for (int side = 0; side < 2; ++side) {
        GameObject* model = Instantiate(models[side]);
        model->transform()->SetPosition({side ? 45.0f : -45.0f, 12, 0});
        model->transform()->SetLocalScale({side ? -38.0f : 38.0f, 38, 1});  // facing each other
        auto* anim = model->AddComponent<Corvid::CVSkeletonAnimator>();
        anim->SetPlaySpeed(1);
        anim->SetStatus(true);
        anim->Play(attacks[side], true, true);
    }
    // The skill in flight: a turning orb with a glowing trail.
    GameObject* orb = GameObject::Create("Skill");
    orb->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* sr = orb->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>("Debug/SmokeCoin");
    sr->sortingLayerName = "Effect";
    f.skill = orb->transform();
    ParticleSystem* trail = Effect("Trail", {0, 0, 0}, {1.0f, 0.55f, 0.15f, 0.8f}, 10, 12, 220);
    trail->transform()->SetParent(f.skill, false);
    f.sparks = Effect("HitSparks", {10, 55, 0}, {1.0f, 0.9f, 0.5f, 1}, 7, 90, 0);
    Effect("Aura", {-45, 40, 0}, {0.3f, 0.6f, 1.0f, 0.5f}, 16, 10, 60);

    GameObject* hud = GameObject::Create("HUD");
    auto* canvas = hud->AddComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    Transform* root = hud->transform();
    SideHud(root, false, "brakk", "BRAKK");
    SideHud(root, true, "nyx", "NYX");
    UiImage("TimerBack", root, {0.5f, 1}, {0, -24}, {150, 110}, {0.05f, 0.06f, 0.12f, 0.85f});
    f.timer = UiText("Timer", root, {0.5f, 1}, {0, -24}, {150, 110}, "60", 72, TextAnchor::MiddleCenter);
    f.combo = UiText("Combo", root, {0, 0.5f}, {60, 120}, {360, 90}, "3 HITS", 56, TextAnchor::MiddleLeft);
    f.combo->color = {1.0f, 0.85f, 0.2f, 1};

    GameObject::Create("TouchControls")->AddComponent<TouchControlsPanel>();
}

// What changes from frame to frame in a fight: the skill flies and turns, sparks burst on
// every hit, the timer counts down and the combo counter goes up.
void Advance(Fight& f) {
    ++f.frame;
    const float t = static_cast<float>(f.frame % 90) / 90.0f;
    f.skill->SetPosition({-40.0f + 90.0f * t, 50.0f + 8.0f * std::sin(t * 12.0f), 0});
    f.skill->SetRotation(static_cast<float>(f.frame) * 9.0f);
    if (f.frame % 15 == 0) f.sparks->Emit(40);
    if (f.frame % 45 == 0) f.timer->text = std::to_string(60 - (f.frame / 45) % 60);
    if (f.frame % 30 == 0) f.combo->text = std::to_string(2 + (f.frame / 30) % 20) + " HITS";
}

void BM_BattleFrame(benchmark::State& state) {
    auto window =
        benchwindow::Open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!window) return;
    SdlPlatform& platform = *window;
    Engine::Reset();
    Engine::SetPlatform(&platform);
    Fight f;
    Build(f);
    for (int i = 0; i < 180; ++i) {  // every effect running, every cache warm
        Advance(f);
        Engine::Frame(1.0 / 45.0);
    }
    if (const char* shot = std::getenv("OBOL_BENCH_SCREENSHOT"))  // for a look at the frame
        platform.SaveScreenshot(std::string(shot) + "_" + std::to_string(state.range(0)) + ".png");
    benchframe::TimeFrames(state, [&] {
        Advance(f);
        Engine::Frame(1.0 / 45.0);
        platform.EndFrame(0);
    });
    state.counters["drawCalls"] = Graphics::device().stats().drawCalls;
    state.counters["triangles"] = Graphics::device().stats().triangles;
    Engine::Reset();
    Engine::SetPlatform(nullptr);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
