/*
 * Draws real frames into a software window and compares the pixels read back with expected
 * colours. The fixture opens the window, and Render draws one frame and refreshes the pixel buffer
 * that At and AtCanvas read, so a change to the scene shows up after another Render. The first
 * test builds a small scene of overlapping images by hand; the second loads a whole screen through
 * CanvasManager and lets it run before sampling. Canvas points count y upwards while pixel rows
 * count downwards, so lookups flip y.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "framework/ui/NotificationEffect.h"
#include "tests/render/RenderTestUtil.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

// A 1280x720 software window (two thirds of the reference resolution), offscreen under CTest.
struct UIRenderTest : ::testing::Test {
    static constexpr int kW = 1280, kH = 720;
    std::unique_ptr<SdlPlatform> platform;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        platform = testsupport::OpenOffscreenWindow(kW, kH);
        ASSERT_TRUE(platform->ok()) << "offscreen SDL window unavailable";
        Canvas::ClearScreenSize();  // the window's own size
        EventSystem::I().Reset();
    }
    // The engine is reset first, while the window it draws to still exists.
    void TearDown() override {
        Engine::Reset();
        platform.reset();
    }
    // A failed assertion in here leaves this helper but not the test that called it; the test goes
    // on with the failure recorded.
    void Render() {
        RenderSystem::I().RenderFrame();
        ASSERT_TRUE(platform->ReadPixels(pixels, width, height));
    }
    rendertest::Rgba At(int x, int y) const {
        // Four bytes per pixel, rows from the top: with a width of 1280, pixel (0, 1) starts at
        // byte 5120. Render must have filled the buffer, and x and y must lie inside the picture.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Camera* MakeCamera() {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        // Black, so a spot that no image covers reads 0, 0, 0.
        cam->backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    void Frame() { Engine::Frame(1.0 / 45.0); }
    // Compares channel by channel within a tolerance, which absorbs rounding in blending; alpha is
    // not compared.
    static bool Near(rendertest::Rgba p, int r, int g, int b, int tol = 12) {
        return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
    }
    /// Window pixel of a canvas point (reference units from the lower-left corner).
    rendertest::Rgba AtCanvas(Vec2 canvas) const {
        // The scale is 2/3, so canvas point (960, 540) becomes (640, 360) from the lower left,
        // which is row 719 - 360 = 359 from the top.
        float s = static_cast<float>(kW) / 1920.0f;
        int x = static_cast<int>(canvas.x * s), y = kH - 1 - static_cast<int>(canvas.y * s);
        return At(x, y);
    }
};

}  // namespace

TEST_F(UIRenderTest, ImagesDrawInSiblingOrderScaledToTheWindow) {
    Canvas* c = uitest::MakeCanvas({static_cast<float>(kW), static_cast<float>(kH)});
    Canvas::ClearScreenSize();
    MakeCamera();
    auto* back = uitest::MakeImage(c->transform(), "Back", {960, 540});
    back->color = Color(1, 0, 0, 1);
    auto* front = uitest::MakeImage(c->transform(), "Front", {480, 270});
    front->color = Color(0, 0, 1, 1);
    // Spans x 1560 to 1760, clear of the red image that ends at 1440. Half filled, it is green up
    // to 1660, so the samples at 1610 and 1710 fall on either side of that limit.
    auto* fill = uitest::MakeImage(c->transform(), "Fill", {200, 200}, {700, 0});
    fill->color = Color(0, 1, 0, 1);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
    Render();
    EXPECT_TRUE(Near(AtCanvas({960, 540}), 0, 0, 255));        // front over back
    EXPECT_TRUE(Near(AtCanvas({960 + 400, 540}), 255, 0, 0));  // only the back there
    EXPECT_TRUE(Near(AtCanvas({960 + 700 - 50, 540}), 0, 255, 0));  // filled half
    EXPECT_TRUE(Near(AtCanvas({960 + 700 + 50, 540}), 0, 0, 0));    // unfilled half
    EXPECT_TRUE(Near(AtCanvas({100, 100}), 0, 0, 0));
    // First among the siblings means drawn first, so the larger red image now covers it.
    front->transform()->SetAsFirstSibling();
    Render();
    EXPECT_TRUE(Near(AtCanvas({960, 540}), 255, 0, 0));
    // A half-transparent group lets the colour below through.
    auto* g = back->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    Render();
    // Red at half alpha over the black background gives about 128.
    EXPECT_TRUE(Near(AtCanvas({960 + 400, 540}), 128, 0, 0, 20));
}

// Pushes the test screen through the layer stack, renders it and writes the picture next to
// the build (build/<preset>/ui_test_screen.png) for a look.
TEST_F(UIRenderTest, TestScreenUsesEveryWidgetAndRenders) {
    Canvas::ClearScreenSize();
    GameObject* go = GameObject::Create("UICanvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<Corvid::CanvasManager>();
    Corvid::BaseUIMenu* screen = Corvid::CanvasManager::Init("UI/", "TestScreen");
    ASSERT_NE(screen, nullptr);
    Transform* t = screen->transform();
    // Missing paths are reported one by one without stopping, so a single run names all of them.
    for (const char* path : {"Fills/FillRadial", "Buttons/PlayButton", "Buttons/PlusButton", "Badge", "Cards/Content",
                             "FadedGroup", "Legal", "Paragraph/Text", "Pointer"})
        EXPECT_NE(t->Find(path), nullptr) << path;
    EXPECT_NE(t->Find("Badge")->gameObject()->GetComponent<Corvid::NotificationEffect>(), nullptr);
    EXPECT_NE(t->Find("Cards")->gameObject()->GetComponent<ScrollRect>()->content.get(), nullptr);
    // Thirty frames of 1/45 second let two thirds of a second pass on the screen before the
    // picture is taken.
    for (int i = 0; i < 30; ++i) Frame();
    Render();
    // The panel of fills: the background colour of the screen shows between the widgets, the
    // horizontal fill's left part is green.
    auto* fillH = dynamic_cast<RectTransform*>(t->Find("Fills/FillHorizontal"));
    Vec3 corners[4];
    fillH->GetWorldCorners(corners);
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. The samples sit at
    // mid-height, 5 pixels in from the left and right ends, to stay off the edges.
    Vec2 leftInside(corners[0].x + 5, (corners[0].y + corners[1].y) / 2);
    Vec2 rightInside(corners[2].x - 5, (corners[0].y + corners[1].y) / 2);
    // World corners are already in window pixels, so y is flipped here but nothing is scaled,
    // unlike in AtCanvas.
    auto px = [&](Vec2 w) { return At(static_cast<int>(w.x), kH - 1 - static_cast<int>(w.y)); };
    EXPECT_TRUE(Near(px(leftInside), 0x40, 0xC0, 0x60)) << px(leftInside).r << "," << px(leftInside).g;
    EXPECT_TRUE(Near(px(rightInside), 0x26, 0x32, 0x4A));  // the unfilled 30 % shows the panel
    std::string out = std::string(OBOL_BINARY_DIR) + "/ui_test_screen.png";
    EXPECT_TRUE(platform->SaveScreenshot(out));
    EXPECT_TRUE(std::filesystem::exists(out));
}
