// The orthographic camera's mapping between world and window, headless (1280x720).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {
// Checks how an orthographic camera maps world points to window pixels and back, and how the main
// camera is picked. The helper puts a camera on a new object at a given place and half-height; a
// test creates its Harness first, because the aspect comes from that harness's window. The scale
// is the window height over twice the size, and y runs up in the world but down on screen.
Camera* MakeCamera(float size, Vec3 pos = {0, 0, -10}) {
    auto* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
}
}  // namespace

TEST(CameraTest, AspectFollowsTheWindow) {
    testsupport::Harness h;
    Camera* c = MakeCamera(5);
    EXPECT_NEAR(c->aspect(), 1280.0f / 720.0f, 1e-6f);
    // The camera already exists when the window changes, so the aspect has to follow the current
    // output size: 1000 / 500 = 2.
    h.platform().renderDevice().SetOutputSize({1000, 500});
    EXPECT_NEAR(c->aspect(), 2.0f, 1e-6f);
}

TEST(CameraTest, WorldToScreenAndBack) {
    testsupport::Harness h;
    Camera* c = MakeCamera(100, {50, 20, -30});  // 3.6 px per unit
    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    const Case cases[] = {{{50, 20, 0}, {640, 360}},
                          {{50, 120, 0}, {640, 0}},        // top edge: orthographic size above the centre
                          {{50, -80, 0}, {640, 720}},
                          {{50 + 177.7778f, 20, 0}, {1280, 360}}};
    for (const Case& k : cases) {
        Vec3 s = c->WorldToScreenPoint(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 0.01f);
        EXPECT_NEAR(s.y, k.screen.y, 0.01f);
        Vec3 w = c->ScreenToWorldPoint({s.x, s.y, 0});
        EXPECT_NEAR(w.x, k.world.x, 1e-3f);
        EXPECT_NEAR(w.y, k.world.y, 1e-3f);
    }
    Rect view = c->ViewRect();
    EXPECT_NEAR(view.height, 200, 1e-3f);
    EXPECT_NEAR(view.width, 200 * 1280.0f / 720.0f, 1e-2f);
}

TEST(CameraTest, RotatedCameraStillRoundTrips) {
    testsupport::Harness h;
    Camera* c = MakeCamera(5);
    c->transform()->SetRotation(90);
    // The camera turned a quarter counter-clockwise: its up is the world's -x, so a point to
    // the world's right shows below the centre.
    Vec3 s = c->WorldToScreenPoint({1, 0, 0});
    // Size 5 shows 10 units over 720 pixels, so 72 pixels per unit: one unit below the centre is
    // 360 + 72 = 432.
    EXPECT_NEAR(s.x, 640, 0.01f);
    EXPECT_NEAR(s.y, 360 + 72, 0.01f);
    Vec3 w = c->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, 1, 1e-4f);
    EXPECT_NEAR(w.y, 0, 1e-4f);
}

TEST(CameraTest, MainIsTheDeepestEnabledCamera) {
    testsupport::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera(5);
    Camera* b = MakeCamera(5);
    b->depth = 3;
    EXPECT_EQ(Camera::main(), b);
    // An inactive object takes its camera out of the choice even though its depth is still the
    // highest.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    GameObject::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
