// The software renderer starts a frame from the kept pixels of the last frame's unchanged first
// draws: every kind of change (a moved rectangle, another colour, new texels, another texture,
// another clip, fewer or more draws, another clear colour, a resized window) must show, and
// the picture must always be the one drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;

namespace {

using rendertest::LambdaPass;

std::shared_ptr<Texture> Checker(uint8_t shade) {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = (x + y) % 2 == 0;
            px.insert(px.end(), {on ? shade : uint8_t(20), uint8_t(90), on ? uint8_t(30) : shade,
                                 on ? uint8_t(255) : uint8_t(140)});
        }
    return std::make_shared<Texture>(8, 8, px, "checker");
}

// A menu-like frame: an opaque backdrop, translucent overlays, a textured quad (scaled, so it
// is drawn from a scaled copy), a clipped one, then a few small quads.
struct Scene {
    Rect panel{40, 30, 120, 80};
    Color overlay{0.1f, 0.2f, 0.6f, 0.45f};
    std::shared_ptr<Texture> picture = Checker(200);
    Rect clip{0, 0, 200, 120};
    int dots = 6;
    bool extra = false;
    Color clear{0, 0, 0, 1};

    void Draw() const {
        Graphics::DrawQuad({0, 0, 300, 4000}, {0.3f, 0.25f, 0.2f, 1});  // the clear shows on the right
        Graphics::DrawQuad({0, 0, 4000, 4000}, overlay);
        Graphics::DrawQuad(panel, Color::White(), picture.get());
        Graphics::PushClipRect(clip);
        Graphics::DrawQuad({150, 60, 100, 100}, {1, 0.5f, 0, 0.7f});
        Graphics::PopClipRect();
        for (int i = 0; i < dots; ++i)
            Graphics::DrawQuad({10.0f + 25 * i, 150, 12, 12}, {0.9f, 0.9f, 0.2f, 0.8f}, nullptr, {0, 0, 1, 1},
                               BlendMode::Additive);
        if (extra) Graphics::DrawQuad({200, 100, 16, 16}, Color::White(), picture.get());
    }
};

class FrameReuseTest : public rendertest::OffscreenFixture {
  protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        camera = MakeCamera();
        pass = std::make_unique<LambdaPass>([this] { scene.Draw(); });
    }
    void TearDown() override {
        pass.reset();
        OffscreenFixture::TearDown();
    }
    SdlRenderDevice& Device() { return *platform->renderDevice(); }
    /// The scene's pixels, drawn whole.
    std::vector<uint8_t> Whole() {
        Device().SetFrameReuse(false);
        Draw();
        Device().SetFrameReuse(true);
        return pixels;
    }
    void Draw() {
        camera->backgroundColor = scene.clear;
        Render();
    }
    int Reused() { return Graphics::device().stats().reusedDraws; }

    Camera* camera = nullptr;
    Scene scene;
    std::unique_ptr<LambdaPass> pass;
};

TEST_F(FrameReuseTest, AnUnchangedFrameIsKeptAndEveryChangeShows) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"moved rectangle", [](Scene& s) { s.panel.x += 3; }},
        {"other colour", [](Scene& s) { s.overlay.a = 0.5f; }},
        {"new texels",
         [](Scene& s) {
             const uint8_t red[4] = {255, 0, 0, 255};
             s.picture->WritePixels(3, 3, 1, 1, red);
         }},
        {"other texture", [](Scene& s) { s.picture = Checker(60); }},
        {"other clip", [](Scene& s) { s.clip.width = 170; }},
        {"fewer quads in a draw", [](Scene& s) { s.dots = 2; }},
        {"fewer draws", [](Scene& s) { s.dots = 0; }},
        {"more draws", [](Scene& s) { s.extra = true; }},
        {"other clear colour",
         [](Scene& s) {
             s.clear = {0.5f, 0, 0, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = Scene{};
        const std::vector<uint8_t> before = Whole();
        for (int frame = 0; frame < 3; ++frame) {
            Draw();
            EXPECT_EQ(pixels, before) << "frame " << frame;
        }
        EXPECT_GT(Reused(), 0) << "an unchanged frame was drawn again";
        c.change(scene);
        std::vector<std::vector<uint8_t>> changed;
        for (int frame = 0; frame < 3; ++frame) {
            Draw();
            changed.push_back(pixels);
        }
        EXPECT_GT(Reused(), 0) << "the changed frame was not kept";
        const std::vector<uint8_t> after = Whole();
        ASSERT_NE(after, before) << "the change shows nothing";
        for (size_t frame = 0; frame < changed.size(); ++frame)
            EXPECT_EQ(changed[frame], after) << "frame " << frame << " after the change";
    }
}

TEST_F(FrameReuseTest, AChangeInTheMiddleKeepsWhatIsBeforeIt) {
    const float widths[2] = {180, 200};
    std::vector<uint8_t> expected[2];
    for (int i = 0; i < 2; ++i) {
        scene.clip.width = widths[i];
        expected[i] = Whole();
    }
    ASSERT_NE(expected[0], expected[1]);
    Draw();
    Draw();
    const int whole = Graphics::device().stats().drawCalls;
    ASSERT_EQ(Reused(), whole);
    // The clipped quad alternates: from the second frame on, the pixels of the draws before it
    // are kept.
    for (int frame = 0; frame < 5; ++frame) {
        scene.clip.width = widths[frame % 2];
        Draw();
        EXPECT_EQ(pixels, expected[frame % 2]) << "frame " << frame;
        if (frame == 0) continue;
        EXPECT_GT(Reused(), 0) << "frame " << frame;
        EXPECT_LT(Reused(), whole) << "frame " << frame;
    }
}

TEST_F(FrameReuseTest, AResizedWindowIsDrawnWhole) {
    Draw();
    Draw();
    ASSERT_GT(Reused(), 0);
    SDL_SetWindowSize(SDL_RenderGetWindow(Device().renderer()), 240, 160);
    SDL_PumpEvents();
    Draw();
    EXPECT_EQ(Reused(), 0);
    const std::vector<uint8_t> first = pixels;
    Draw();
    EXPECT_GT(Reused(), 0);
    const std::vector<uint8_t> second = pixels;
    const std::vector<uint8_t> expected = Whole();
    ASSERT_EQ(width, 240);
    ASSERT_EQ(height, 160);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

}  // namespace
