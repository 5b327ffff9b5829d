// The stage and effect components: drifting clouds, scrolling textures, layers that follow or
// zoom with the camera, pinned positions and rotations, and effects that move, spin, switch
// themselves off or end after a time.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/stage/AutoDestroyFX.h"
#include "battle/stage/AutoDisableFx.h"
#include "battle/stage/AutoMoveFX.h"
#include "battle/stage/AutoRotate.h"
#include "battle/stage/ConsistentPosition.h"
#include "battle/stage/FixRotation.h"
#include "battle/stage/MovingCloud.h"
#include "battle/stage/MovingForgeGround.h"
#include "battle/stage/OriginalScaleKeeper.h"
#include "battle/stage/Parallax.h"
#include "battle/stage/SequenceMoveFX.h"
#include "battle/stage/ZoomingForeGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 45.0f;

TEST(StageComponents, CloudStartsWhereItStandsCrossesAndReappearsAtTheFarEnd) {
    testsupport::Harness h;
    GameObject* bound = GameObject::Create("Bound");
    bound->transform()->SetPosition({10, 0, 0});
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->transform()->SetPosition({0, 50, 3});
    auto* c = cloud->AddComponent<MovingCloud>();
    c->TargetPoint = engine::Ref<engine::Transform>(bound->transform());
    c->MovingTime = 2;
    h.Step();  // Start, then the first frame's move
    EXPECT_NEAR(c->mCurrentTime, 0.5f + kDt / 2, 1e-5f);
    // Half the crossing time takes it from the middle to the end (x = 10) ...
    h.Step(43);
    EXPECT_NEAR(cloud->transform()->position().x, 10 - 20 * kDt / 2, 1e-3f);
    EXPECT_EQ(cloud->transform()->position().y, 50);
    EXPECT_EQ(cloud->transform()->position().z, 3);
    // ... and past it the cloud is back at x = -10, drifting right again.
    h.Step(2);
    EXPECT_NEAR(cloud->transform()->position().x, -10 + 20 * kDt / 2, 1e-3f);
}

TEST(StageComponents, CloudWithItsTargetAtZeroKeepsItsPlace) {
    testsupport::Harness h;
    GameObject* bound = GameObject::Create("Bound");
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->transform()->SetPosition({4, 5, 0});
    auto* c = cloud->AddComponent<MovingCloud>();
    c->TargetPoint = engine::Ref<engine::Transform>(bound->transform());
    h.Step(10);
    Vec3 p = cloud->transform()->position();
    EXPECT_EQ(p, Vec3(4, 5, 0));
    EXPECT_FALSE(std::isnan(c->mCurrentTime));
}

TEST(StageComponents, ForegroundZoomEasesTowardsDistanceTimesFactorWithinItsLimits) {
    struct Case {
        float from, distance, expected;
    } cases[] = {
        {1, 4, 1 + (2 - 1) * kDt * 0.5f},  // eases towards 4 x 0.5 = 2 by half the frame time
        {2.9f, 10, 2.9f + (5 - 2.9f) * kDt * 0.5f},
        {3, 10, 3},  // the target 5 lies beyond the upper limit
        {1, 0, 1},   // and 0 below the lower one
    };
    for (const Case& c : cases) {
        engine::Vec2 s = ZoomingForeGround::NextScale({c.from, c.from}, c.distance, kDt, {0.5f, 0.5f}, 1, 3);
        EXPECT_NEAR(s.x, c.expected, 1e-6f) << c.from << " " << c.distance;
        EXPECT_NEAR(s.y, c.expected, 1e-6f);
    }
    // Many frames approach the target without passing it; a huge frame time lands on it.
    engine::Vec2 s{1, 1};
    for (int i = 0; i < 2000; ++i) s = ZoomingForeGround::NextScale(s, 4, kDt, {0.5f, 0.5f}, 1, 3);
    EXPECT_NEAR(s.x, 2, 1e-3f);
    EXPECT_LE(s.x, 2);
    EXPECT_EQ(ZoomingForeGround::NextScale({1, 1}, 4, 10, {0.5f, 0.5f}, 1, 3).x, 2);
}

TEST(StageComponents, ForegroundZoomWithoutABattleLeavesItsScaleAlone) {
    testsupport::Harness h;
    GameObject* layer = GameObject::Create("Front");
    layer->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* z = layer->AddComponent<ZoomingForeGround>();
    z->scalingFactor = {0.5f, 0.5f};
    z->minScale = 1;
    z->maxScale = 3;
    h.Step(5);
    EXPECT_EQ(layer->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
}

TEST(StageComponents, LayersFollowTheCameraByTheirPercentAndPinnedAxesStay) {
    testsupport::Harness h;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 100, -10});
    GameObject* layer = GameObject::Create("Far");
    layer->transform()->SetPosition({5, 0, 0});
    auto* f = layer->AddComponent<MovingForgeGround>();
    f->MovingPercent = {0.5f, 0.25f, 0};
    f->CenterPos = {0, 100, -10};
    // A child pinned in height follows the layer in x and z only.
    GameObject* sky = GameObject::Create("Sky", layer->transform());
    sky->transform()->SetLocalPosition({0, 30, 1});
    auto* pin = sky->AddComponent<ConsistentPosition>();
    pin->YConsistent = true;
    pin->Position = {99, 80, 99};
    h.Step(2);
    cam->transform()->SetPosition({40, 120, -10});
    h.Step();
    EXPECT_EQ(layer->transform()->position(), Vec3(5 + 20, 5, 0));
    Vec3 p = sky->transform()->position();
    EXPECT_EQ(p, Vec3(25, 80, 1));
}

TEST(StageComponents, SequenceMovesStepByStepFromWhereEachEnded) {
    testsupport::Harness h;
    GameObject* fx = GameObject::Create("Fx");
    fx->transform()->SetPosition({2, 3, 0});
    auto* s = fx->AddComponent<SequenceMoveFX>();
    s->MoveData = {{0, {1, 0, 0}, 0.5f}, {0.2f, {0, 1, 0}, 0.5f}};
    h.Step(30);  // 0.67 s: the first step is done, the second has begun after its delay
    EXPECT_NEAR(fx->transform()->position().x, 3, 1e-4f);
    EXPECT_LT(fx->transform()->position().y, 4);
    h.Step(30);
    EXPECT_NEAR(fx->transform()->position().x, 3, 1e-4f);
    EXPECT_NEAR(fx->transform()->position().y, 4, 1e-4f);
}

TEST(StageComponents, FixRotationKeepsTheParentsRotationOfEachEnabling) {
    testsupport::Harness h;
    GameObject* parent = GameObject::Create("Rays");
    parent->transform()->SetRotation(30);
    GameObject* child = GameObject::Create("Face", parent->transform());
    child->AddComponent<FixRotation>();
    h.Step();
    parent->transform()->SetRotation(75);
    h.Step();
    EXPECT_NEAR(child->transform()->rotation(), 30, 1e-4f);
    child->SetActive(false);
    child->SetActive(true);
    h.Step();
    EXPECT_NEAR(child->transform()->rotation(), 75, 1e-4f);
}

TEST(StageComponents, ReusedEffectGetsItsScaleBackAndSwitchesOffAfterEachLife) {
    testsupport::Harness h;
    // Built switched off, as a template sets its fields before anything wakes.
    GameObject* fx = GameObject::Create("Flash");
    fx->SetActive(false);
    fx->transform()->SetLocalScale({2, 2, 1});
    fx->AddComponent<OriginalScaleKeeper>();
    fx->AddComponent<AutoDisableFx>()->lifeTime = 0.5f;
    fx->SetActive(true);
    h.Step();
    fx->transform()->SetLocalScale({6, 6, 1});
    h.Step(20);
    EXPECT_TRUE(fx->activeSelf());
    h.Step(5);  // past 0.5 s
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->transform()->localScale(), Vec3(2, 2, 1));
    // Switched on again, it lives another half second.
    fx->SetActive(true);
    h.Step(20);
    EXPECT_TRUE(fx->activeSelf());
    h.Step(5);
    EXPECT_FALSE(fx->activeSelf());
}

TEST(StageComponents, TimedMoveSpinAndDestroy) {
    testsupport::Harness h;
    GameObject* fx = GameObject::Create("Ember");
    auto* m = fx->AddComponent<AutoMoveFX>();
    m->moveDirection = {0, 1, 0};
    m->speed = 45;
    auto* d = fx->AddComponent<AutoDestroyFX>();
    d->lifeTime = 1;
    engine::Ref<GameObject> alive(fx);
    GameObject* ring = GameObject::Create("Ring");
    auto* r = ring->AddComponent<AutoRotate>();
    r->Speed = 45;
    h.Step(10);
    EXPECT_NEAR(fx->transform()->position().y, 10, 1e-3f);
    EXPECT_NEAR(ring->transform()->rotation(), -10, 1e-3f);
    // Frozen time stops the move, but not the spin, which runs on real time.
    engine::Time::timeScale = 0;
    h.Step(9);
    engine::Time::timeScale = 1;
    EXPECT_NEAR(fx->transform()->position().y, 10, 1e-3f);
    EXPECT_NEAR(ring->transform()->rotation(), -19, 1e-3f);
    h.Step(40);
    EXPECT_FALSE(alive);
}

TEST(StageComponents, ParallaxScrollsItsOwnMaterialWithGameTime) {
    testsupport::Harness h;
    auto tex = std::make_shared<engine::Texture>(4, 4);
    GameObject* band = GameObject::Create("Mist");
    auto* sr = band->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::make_shared<engine::Sprite>(tex);
    GameObject* other = GameObject::Create("Other");
    auto* sr2 = other->AddComponent<engine::SpriteRenderer>();
    sr2->sprite = sr->sprite;
    auto* p = band->AddComponent<Parallax>();
    p->speed = 0.1f;
    p->offset = {0, 0.25f};
    h.Step(46);
    EXPECT_NEAR(sr->material()->mainTextureOffset.x, 45 * kDt * 0.1f, 1e-4f);
    EXPECT_EQ(sr->material()->mainTextureOffset.y, 0.25f);
    EXPECT_EQ(sr2->EffectiveMaterial().mainTextureOffset.x, 0);
}

}  // namespace
