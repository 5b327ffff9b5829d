// Particle emission and simulation, headless.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {
// Drives particle systems through emission, ageing, movement and drawing, and reads back counts,
// positions and device statistics. The helper builds a quiet system: no rate, no speed and a
// lifetime of 10 seconds, so a test turns on just what it measures and particles don't expire in
// the middle of it. Time advances either by harness frames of 1/45 second, which also render, or
// by calling Simulate directly with a chosen step. Tests using objects create the Harness before
// the system.
ParticleSystem* MakeSystem(bool playOnAwake = false) {
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    return ps;
}
}  // namespace

TEST(ParticleSystemTest, RateEmitsThatManyPerSecond) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->rateOverTime = 30;
    ps->duration = 5;
    ps->Play();
    // The 10 second lifetime outlasts the run, so the live count equals the number emitted; the
    // tolerance of one leaves room for rounding at the last frame.
    h.Step(45);  // one second
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST(ParticleSystemTest, BurstsFireOncePerCycle) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->duration = 1;
    ps->looping = true;
    ps->bursts = {{0.0f, 5}, {0.5f, 7}};
    ps->Play();
    // A burst at time zero fires within the first frame, not one frame late.
    h.Step(1);
    EXPECT_EQ(ps->particleCount(), 5);
    h.Step(22);  // 0.51 s
    EXPECT_EQ(ps->particleCount(), 12);
    // 1 + 22 + 23 = 46 frames, or 1.02 s, which wraps the one second cycle. Only the burst at 0 is
    // due again, so 12 + 5 = 17; the earlier particles are still alive.
    h.Step(23);  // past 1 s: the next cycle's first burst
    EXPECT_EQ(ps->particleCount(), 17);
}

TEST(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndANonLoopingSystemStops) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 10}};
    ps->Play();
    // The burst appears in this frame with its age still at zero, so ageing is counted from the
    // next one.
    h.Step(1);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    h.Step(23);  // 23 frames of ageing: 0.51 s
    EXPECT_EQ(ps->particleCount(), 0);
    // Playing ends only when emission is over and no particle is left: the 0.2 s duration is long
    // past, and the last particles have just died.
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, GravityPullsDownAndSpeedFollowsTheDirection) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->startSpeed = 2;
    // No spread, so the direction is exact: speed 2 for 0.5 s moves the particle from 0 to x = 1.
    ps->shape.angle = 0;
    ps->shape.direction = 0;  // to the right
    ps->Emit(1);
    ps->Simulate(0.5f);
    auto p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
    ps->gravityModifier = 1;
    // The position bound depends on the order inside a step. With gravity 9.81 the velocity
    // becomes -4.905 first and then moves the particle by -4.905 * 0.5 = -2.45; moving it before
    // the velocity changes would leave y at 0.
    ps->Simulate(0.5f);
    p = ps->particles()[0];
    EXPECT_LT(p.velocity.y, -4.9f);
    EXPECT_LT(p.position.y, -2.0f);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    testsupport::Harness h;
    for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        auto* ps = MakeSystem();
        ps->simulationSpace = space;
        ps->transform()->SetPosition({5, 0, 0});
        ps->Emit(1);
        // The emitter moves after the particle was born. With zero start speed, a change in the
        // stored position could come only from the simulation space.
        ps->transform()->SetPosition({9, 0, 0});
        ps->Simulate(0.1f);
        float stored = ps->particles()[0].position.x;
        if (space == ParticleSystem::SimulationSpace::World) EXPECT_NEAR(stored, 5.0f, 1e-4f);   // world point
        else EXPECT_NEAR(stored, 0.0f, 1e-4f);                                                     // object-relative
    }
}

TEST(ParticleSystemTest, ColourOverLifetimeFollowsTheGradientsLastKey) {
    Gradient g = Gradient::TwoColor({1, 1, 1, 1}, {1, 0, 0, 0});
    EXPECT_EQ(g.Evaluate(0), Color(1, 1, 1, 1));
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    g.colorKeys.back().color = {0, 0, 1, 1};  // what the charge tint does to its third effect
    EXPECT_NEAR(g.Evaluate(1).b, 1.0f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(1).r, 0.0f, 1e-5f);
    EXPECT_NEAR(Gradient{}.Evaluate(0.3f).r, 1.0f, 1e-6f);  // no keys: white
    AnimationCurve c = AnimationCurve::Linear(1, 0);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.75f, 1e-6f);
    // Times beyond the last key hold its value instead of extrapolating.
    EXPECT_NEAR(c.Evaluate(7), 0.0f, 1e-6f);
}

TEST(ParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    // 45 per second is about one particle per frame, so even a few frames that wrongly ran while
    // frozen would change the count.
    ps->rateOverTime = 45;
    ps->duration = 5;
    ps->Play();
    h.Step(10);
    int n = ps->particleCount();
    Time::timeScale = 0;
    h.Step(20);
    EXPECT_EQ(ps->particleCount(), n);
    Time::timeScale = 1;
    h.Step(10);
    EXPECT_GT(ps->particleCount(), n);
}

TEST(ParticleSystemTest, MaxParticlesCapsEmission) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->maxParticles = 8;
    // A request over the limit is cut to fit, not refused: 8 of the 50 are made.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST(ParticleSystemTest, StopLetsParticlesFinishAndStopClearRemovesThem) {
    testsupport::Harness h;
    auto* ps = MakeSystem();
    ps->Emit(4);
    ps->Play();
    // A plain stop ends emission but keeps the living particles; passing true also removes them,
    // which leaves nothing to play.
    ps->Stop();
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, AdditiveParticlesReachTheDeviceAsOneAdditiveBatch) {
    testsupport::Harness h;
    // Without a camera the world is not drawn, and the statistics below would stay empty.
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    (void)cam;
    auto* ps = MakeSystem();
    ps->additive = true;
    ps->Emit(100);
    h.Step(1);
    const auto& stats = h.platform().renderDevice().stats();
    // Each particle is a quad of two triangles, so 100 give 200. A single additive draw shows that
    // they were batched rather than sent one by one.
    EXPECT_EQ(stats.triangles, 200);
    EXPECT_EQ(stats.additiveDraws, 1);
}

TEST(ParticleSystemTest, TemplateFieldsAreRead) {
    testsupport::Harness h;
    GameObject* root = Instantiate("Debug/SmokeScene");
    ASSERT_NE(root, nullptr);
    auto* fountain = root->transform()->Find("Fountain")->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_TRUE(fountain->additive);
    EXPECT_TRUE(fountain->colorOverLifetime.enabled);
    EXPECT_EQ(fountain->colorOverLifetime.color.colorKeys.size(), 2u);
    EXPECT_FLOAT_EQ(fountain->startSpeed.min, 4);
    EXPECT_FLOAT_EQ(fountain->startSpeed.max, 6);
    // No frame has been stepped yet, so instantiating the template is enough to start it.
    EXPECT_TRUE(fountain->isPlaying());  // plays on awake
    EXPECT_FALSE(h.log().Contains("[Template]"));
}
