// What the render pass allocates in a steady frame: once its lists have grown, nothing, even
// when a renderer leaves the view or a new particle effect starts drawing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct LeaveCounter : Component {
    int left = 0;
    void OnBecameInvisible() override { ++left; }
};

void MakeCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition({0, 0, -10});
    go->AddComponent<Camera>()->orthographicSize = 5;
}

ParticleSystem* MakeBurst(int count) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->Emit(count);
    return ps;
}

}  // namespace

TEST(FrameAllocationTest, ARendererLeavingTheViewIsToldWithoutAllocating) {
    testsupport::Harness h;
    MakeCamera();
    auto* box = GameObject::Create("Box");
    box->AddComponent<ShapeRenderer>();
    auto* counter = box->AddComponent<LeaveCounter>();
    auto leaveAndReturn = [&] {
        box->transform()->SetPosition({0, 0, 0});
        RenderSystem::I().RenderFrame();
        box->transform()->SetPosition({100, 0, 0});
        RenderSystem::I().RenderFrame();
    };
    leaveAndReturn();  // the first time grows the lists
    ASSERT_EQ(counter->left, 1);
    testsupport::AllocationCount allocs;
    for (int i = 0; i < 3; ++i) leaveAndReturn();
    EXPECT_EQ(counter->left, 4);
    EXPECT_EQ(allocs.Made(), 0u);
}

TEST(FrameAllocationTest, ANewParticleEffectDrawsWithoutAllocating) {
    testsupport::Harness h;
    MakeCamera();
    MakeBurst(40);
    ParticleSystem* spent = MakeBurst(30);
    RenderSystem::I().RenderFrame();  // sizes the frame's lists for two effects of this size
    // A new effect in place of a finished one, as a fight spawns them.
    GameObject::DestroyImmediate(spent->gameObject());
    ParticleSystem* fresh = MakeBurst(30);
    ASSERT_EQ(fresh->particleCount(), 30);
    testsupport::AllocationCount allocs;
    RenderSystem::I().RenderFrame();
    EXPECT_EQ(allocs.Made(), 0u);
}

TEST(FrameAllocationTest, AFirstBurstGrowsTheParticleListOnce) {
    testsupport::Harness h;
    testsupport::AllocationCount allocs;
    ParticleSystem* ps = MakeBurst(0);
    allocs.Reset();
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_EQ(allocs.Made(), 1u);
}
