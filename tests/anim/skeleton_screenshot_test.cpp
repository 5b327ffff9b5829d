// Renders the test skeleton offscreen mid-animation with its after-images and writes the frame
// to build/<preset>/anim_skeleton_afterimage.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/SkeletonGhost.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "tests/support/OffscreenWindow.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

// Opens an offscreen window for the test and closes it afterwards. The fixture owns the platform;
// the camera is a plain pointer that the test sets and that must not be used after Engine::Reset.
class SkeletonScreenshotTest : public ::testing::Test {
protected:
    static constexpr int kW = 640, kH = 360;
    void SetUp() override {
        platform = testsupport::OpenOffscreenWindow(kW, kH);
        // A fatal failure in SetUp keeps the test body from running without a window, but TearDown
        // still runs.
        ASSERT_TRUE(platform->ok()) << "offscreen SDL window unavailable";
    }
    void TearDown() override {
        // The engine goes first, while the window it was drawing to still exists.
        Engine::Reset();
        platform.reset();
    }
    // Looks up the rendered colour at a world position. The camera must be set, the pixels read
    // back and the point inside the view. Rows are stored one after another with four bytes per
    // pixel, and the fourth is ignored.
    Pixel At(Vec3 world) const {
        Vec3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<SdlPlatform> platform;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace

TEST_F(SkeletonScreenshotTest, SkeletonMidAnimationWithAfterImage) {
    GameObject* camGo = GameObject::Create("Camera");
    // An orthographic size of 10 is half the view's height, so with the camera at y = 8 the frame
    // shows y from -2 to 18.
    camGo->transform()->SetPosition({0, 8, -10});
    camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = {0.12f, 0.12f, 0.16f, 1};

    GameObject* model = Instantiate("Skeletons/Test/TestModel");
    ASSERT_NE(model, nullptr);
    model->transform()->SetLocalScale({16, 16, 1});
    model->transform()->SetPosition({-8, 0, 0});
    auto* anim = model->AddComponent<Corvid::CVSkeletonAnimator>();
    anim->SetPlaySpeed(1);
    anim->SetStatus(true);
    auto* ghost = model->GetComponent<SkeletonGhost>();
    ghost->ghostingEnabled = true;
    anim->Play("punch", false, false);
    // Rush to the right while punching: the copies stay behind as a fading trail.
    for (int i = 0; i < 12; ++i) {
        // Moving before the frame runs means that a copy taken in that frame already sits at the
        // new position.
        model->transform()->Translate({1.0f, 0, 0});
        Engine::Frame(1.0 / 45.0);
    }
    // Twelve frames of 1/45 s are about 0.27 s, or 0.44 of a 0.6 s punch.
    ASSERT_GT(anim->normalizedTime(), 0.3f);  // mid-animation
    ASSERT_LT(anim->normalizedTime(), 0.7f);
    ASSERT_GE(ghost->ghosts().size(), 3u);

    RenderSystem::I().RenderFrame();
    ASSERT_TRUE(platform->ReadPixels(pixels, width, height));
    std::string file = std::string(OBOL_BINARY_DIR) + "/anim_skeleton_afterimage.png";
    EXPECT_TRUE(platform->SaveScreenshot(file)) << file;

    // The live torso is drawn opaque; the oldest copy's torso is a faint blend over the background.
    auto* skel = model->GetComponent<SkeletonAnimation>();
    int torso = skel->skeleton()->FindBone("torso");
    const Bone& tb = skel->skeleton()->bones[torso];
    // (a, c) is the direction of the bone's own x axis. Going 0.15 skeleton units along it, times
    // the model scale of 16, moves 2.4 world units from the joint into the torso.
    Vec3 liveTorso = skel->BoneWorldPosition(torso) + Vec3(tb.a, tb.c, 0) * (0.15f * 16);
    Pixel live = At(liveTorso);
    Pixel bg = At({-9.5f, 17.5f, 0});
    // The background's red of 0.12 * 255 is 30.6, hence 31 with a little slack.
    EXPECT_NEAR(bg.r, 31, 3);
    EXPECT_GT(live.b, 100);  // the blue shirt
    const auto& oldest = ghost->ghosts().front();
    // Ages count frames, so the age is also the distance: a copy of age 8 lies 8 units to the left
    // of the live skeleton.
    float shift = static_cast<float>(oldest.age) * 1.0f;  // the model moved 1 unit per frame since
    Pixel trail = At(liveTorso - Vec3(shift, 0, 0));
    EXPECT_GT(trail.b, bg.b + 5) << "the after-image shows";
    EXPECT_LT(trail.b, live.b) << "and is fainter than the skeleton";
}
