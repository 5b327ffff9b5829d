// Renders small scenes offscreen and checks the pixels.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Typesetter.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;
using rendertest::OffscreenFixture;
using rendertest::Rgba;

namespace {
ShapeRenderer* Square(Vec2 at, float size, Color c, int order = 0, const char* layer = "Default") {
    auto* go = GameObject::Create("Square");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<ShapeRenderer>();
    r->shape = ShapeRenderer::Shape::Rectangle;
    r->size = {size, size};
    r->color = c;
    r->sortingOrder = order;
    r->sortingLayerName = layer;
    return r;
}

using rendertest::LambdaPass;

std::shared_ptr<Sprite> TwoColourSprite() {
    // 2x1 texels: red on the left, blue on the right.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    auto tex = std::make_shared<Texture>(2, 1, px, "two");
    return std::make_shared<Sprite>(tex, Vec2{0.5f, 0.5f}, 1.0f);  // 1 texel per unit
}
}  // namespace

TEST_F(OffscreenFixture, ShapeColourAppearsAtItsPlace) {
    MakeCamera(5.0f, {0, 0, 0, 1});  // 18 px per unit on a 320x180 frame
    Square({2, 1}, 2, {1, 0, 0, 1});
    Render();
    // World (2, 1) -> pixel (160 + 36, 90 - 18).
    Rgba in = At(196, 72);
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.g, 0);
    EXPECT_EQ(in.b, 0);
    // Just outside its 36 px width, and at the frame's centre: background.
    EXPECT_EQ(At(196 + 20, 72).r, 0);
    EXPECT_EQ(At(160, 90).r, 0);
}

TEST_F(OffscreenFixture, CameraPositionMovesTheWorld) {
    Camera* cam = MakeCamera(5.0f);
    cam->transform()->SetPosition({2, 1, -10});
    Square({2, 1}, 2, {0, 1, 0, 1});
    Render();
    EXPECT_EQ(At(160, 90).g, 255);
}

TEST_F(OffscreenFixture, SortingOrderDecidesWhatIsOnTop) {
    struct Case {
        int greenOrder, blueOrder;
        const char* greenLayer;
        const char* blueLayer;
        bool blueOnTop;
    };
    const Case cases[] = {
        {0, 1, "Default", "Default", true},
        {1, 0, "Default", "Default", false},
        {5, 0, "Default", "Effect", true},      // a later sorting layer beats any order
        {0, 9, "Foreground", "Default", false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        MakeCamera();
        Square({0, 0}, 2, {0, 1, 0, 1}, c.greenOrder, c.greenLayer);
        Square({0, 0}, 2, {0, 0, 1, 1}, c.blueOrder, c.blueLayer);
        Render();
        Rgba p = At(160, 90);
        EXPECT_EQ(p.b == 255, c.blueOnTop) << c.greenLayer << "/" << c.greenOrder << " vs " << c.blueLayer << "/" << c.blueOrder;
        EXPECT_EQ(p.g == 255, !c.blueOnTop);
    }
}

TEST_F(OffscreenFixture, SameOrderDrawsFartherZFirst) {
    MakeCamera();
    auto* near = Square({0, 0}, 2, {1, 0, 0, 1});
    auto* far = Square({0, 0}, 2, {0, 1, 0, 1});
    near->transform()->SetPosition({0, 0, -1});
    far->transform()->SetPosition({0, 0, 3});
    Render();
    EXPECT_EQ(At(160, 90).r, 255);
}

TEST_F(OffscreenFixture, AdditiveIsBrighterThanAlpha) {
    MakeCamera(5.0f, {0.25f, 0.25f, 0.25f, 1});
    auto* alpha = Square({-3, 0}, 2, {0.5f, 0.5f, 0.5f, 0.5f});
    auto* add = Square({3, 0}, 2, {0.5f, 0.5f, 0.5f, 0.5f});
    add->blend = BlendMode::Additive;
    (void)alpha;
    Render();
    Rgba a = At(160 - 54, 90), b = At(160 + 54, 90), bg = At(5, 5);
    EXPECT_NEAR(bg.r, 64, 1);
    EXPECT_NEAR(a.r, 96, 2);   // 0.5 * 0.5 + 0.25 * 0.5
    EXPECT_NEAR(b.r, 128, 2);  // 0.5 * 0.5 + 0.25
    EXPECT_GT(b.r, a.r);
}

TEST_F(OffscreenFixture, SpriteShowsItsTextureAndFlips) {
    MakeCamera(90.0f);  // 1 px per unit: the 2-unit sprite covers 2 px... scale it up
    auto* go = GameObject::Create("Sprite");
    go->transform()->SetLocalScale({40, 40, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = TwoColourSprite();
    Render();
    // 80x40 px centred on the frame: the left half red, the right half blue.
    EXPECT_GT(At(160 - 30, 90).r, 200);
    EXPECT_GT(At(160 + 30, 90).b, 200);
    sr->flipX = true;
    Render();
    EXPECT_GT(At(160 - 30, 90).b, 200);
    EXPECT_GT(At(160 + 30, 90).r, 200);
}

TEST_F(OffscreenFixture, GreyMaterialDrawsInGreys) {
    MakeCamera(90.0f);
    auto* go = GameObject::Create("Sprite");
    go->transform()->SetLocalScale({40, 40, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = TwoColourSprite();
    sr->SetSharedMaterial(Material::Default()->GreyVariant());
    Render();
    Rgba l = At(160 - 30, 90);
    EXPECT_EQ(l.r, l.g);
    EXPECT_EQ(l.g, l.b);
    EXPECT_GT(l.r, 40);
}

TEST_F(OffscreenFixture, EmissionColourTintsOneRendererOnly) {
    MakeCamera();
    auto shared = std::make_shared<Material>(BlendMode::Alpha, "Shared");
    auto* a = Square({-3, 0}, 2, {1, 1, 1, 1});
    auto* b = Square({3, 0}, 2, {1, 1, 1, 1});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->material()->SetColor("_EmisColor", {0, 1, 0, 1});
    Render();
    Rgba pa = At(160 - 54, 90), pb = At(160 + 54, 90);
    EXPECT_EQ(pa.r, 0);
    EXPECT_EQ(pa.g, 255);
    EXPECT_EQ(pb.r, 255);  // the shared material is untouched
    EXPECT_FALSE(shared->HasProperty("_EmisColor"));
}

TEST_F(OffscreenFixture, ScreenSpaceQuadsAndClipRectangles) {
    MakeCamera();
    LambdaPass pass([] {
        Graphics::PushClipRect({0, 0, 100, 180});
        Graphics::DrawQuad({0, 0, 320, 180}, {1, 1, 0, 1});
        Graphics::PopClipRect();
        Shapes::Circle({250, 40}, 10, {0, 1, 1, 1});
    });
    Render();
    EXPECT_EQ(At(50, 50).r, 255);   // inside the clip
    EXPECT_EQ(At(150, 50).r, 0);    // clipped away
    EXPECT_EQ(At(250, 40).b, 255);  // screen space: pixels, y down
    EXPECT_EQ(At(250, 140).b, 0);
}

TEST_F(OffscreenFixture, TextIsDrawnWithItsRichColour) {
    MakeCamera();
    LambdaPass pass([] {
        TextSettings s;
        s.fontSize = 40;
        Typesetter::Draw("<color=#FF0000>HHHH</color>", {10, 10, 300, 60}, s);
    });
    Render();
    int red = 0, other = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 310; ++x) {
            Rgba p = At(x, y);
            if (p.r > 128 && p.g < 40 && p.b < 40) ++red;
            else if (p.g > 128 || p.b > 128) ++other;
        }
    EXPECT_GT(red, 300);  // four bold strokes' worth of red pixels
    EXPECT_EQ(other, 0);
    // Nothing below the text box.
    for (int x = 0; x < 320; x += 7) EXPECT_EQ(At(x, 150).r, 0);
}

TEST_F(OffscreenFixture, ScreenshotWritesAPngOfTheFrame) {
    MakeCamera(5.0f, {0, 0, 1, 1});
    Square({0, 0}, 2, {1, 0, 0, 1});
    std::string dir = testsupport::Harness::MakeTempDir("obol-shot");
    std::string file = dir + "/shot.png";
    ASSERT_TRUE(platform->SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto png = Texture::Decode(bytes.str(), "shot");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), kW);
    EXPECT_EQ(png->height(), kH);
    Color centre = png->GetPixel(160, 90), corner = png->GetPixel(2, 2);
    EXPECT_EQ(centre.r, 1.0f);
    EXPECT_EQ(corner.b, 1.0f);
    EXPECT_EQ(corner.a, 1.0f);
    std::filesystem::remove_all(dir);
}

TEST_F(OffscreenFixture, NoCameraDrawsOnlyScreenPasses) {
    Square({0, 0}, 20, {1, 0, 0, 1});
    LambdaPass pass([] { Graphics::DrawQuad({0, 0, 10, 10}, {0, 1, 0, 1}); });
    Render();
    EXPECT_EQ(At(160, 90).r, 0);
    EXPECT_EQ(At(5, 5).g, 255);
}

// Upright textured quads take the software renderer's fast path (scaled copies cached per
// size): new texture pixels, clip rectangles and more sizes than the cache takes in one frame
// must all still show correctly.
TEST_F(OffscreenFixture, ScaledCopiesFollowNewPixelsClipsAndManySizes) {
    MakeCamera();
    std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    auto tex = std::make_shared<Texture>(2, 2, red, "swap");
    BlendMode mode = BlendMode::Alpha;
    LambdaPass pass([&] {
        Graphics::DrawQuad({10, 10, 40, 40}, {1, 1, 1, 1}, tex.get(), {0, 0, 1, 1}, mode);
        Graphics::PushClipRect({100, 0, 20, 180});
        Graphics::DrawQuad({90, 10, 40, 40}, {1, 1, 1, 1}, tex.get(), {0, 0, 1, 1}, BlendMode::Additive);
        Graphics::PopClipRect();
        // 100 sizes in one frame, each one row of the strip at the bottom.
        for (int i = 0; i < 100; ++i)
            Graphics::DrawQuad({150.0f + i, 100, 1, 20.0f + i * 0.5f}, {1, 1, 1, 1}, tex.get(), {0, 0, 1, 1}, mode);
    });
    Render();
    EXPECT_EQ(At(30, 30).r, 255);
    EXPECT_EQ(At(95, 30).r, 0);    // left of the clip
    EXPECT_EQ(At(110, 30).r, 255);  // inside it
    EXPECT_EQ(At(125, 30).r, 0);   // right of it
    for (int i = 0; i < 100; ++i) ASSERT_EQ(At(150 + i, 110).r, 255) << i;
    std::vector<uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    tex->WritePixels(0, 0, 2, 2, blue.data());
    mode = BlendMode::Additive;
    Render();
    EXPECT_EQ(At(30, 30).r, 0);
    EXPECT_EQ(At(30, 30).b, 255);
}

// A quad larger than a small cached copy, drawn at the same size frame after frame (a backdrop
// over the whole window), is sampled on its first frame and copied from the cache once asked
// for again: every frame shows the same picture, opaque or see-through, and new texture pixels
// still show.
TEST_F(OffscreenFixture, LargeScaledCopiesShowTheSamePictureEveryFrame) {
    MakeCamera(5.0f, {0.2f, 0.4f, 0.6f, 1});
    auto pattern = [](int w, int h, uint8_t alpha, int seed) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(i * 7 + seed);
            px[i + 1] = static_cast<uint8_t>(i * 13 + 3 * seed);
            px[i + 2] = static_cast<uint8_t>(i / 4 * 29);
            px[i + 3] = alpha == 255 ? 255 : static_cast<uint8_t>(alpha + i % 50);
        }
        return px;
    };
    for (uint8_t alpha : {uint8_t{255}, uint8_t{100}}) {
        SCOPED_TRACE(alpha);
        auto tex = std::make_shared<Texture>(37, 23, pattern(37, 23, alpha, 1), "backdrop");
        // 400 x 220 pixels, a window and more: above the size of a small copy.
        LambdaPass pass([&] {
            Graphics::DrawQuad({-40, -20, 400, 220}, {1, 1, 1, 1}, tex.get(), {0, 0, 1, 1}, BlendMode::Alpha);
        });
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 3; ++i) {
            Render();
            frames.push_back(pixels);
        }
        EXPECT_EQ(frames[1], frames[0]);
        EXPECT_EQ(frames[2], frames[0]);
        const Rgba first = At(0, 0);
        tex->WritePixels(0, 0, 37, 23, pattern(37, 23, alpha, 90).data());
        Render();
        const Rgba changed = At(0, 0);
        EXPECT_TRUE(changed.r != first.r || changed.g != first.g);
        const std::vector<uint8_t> newPicture = pixels;
        Render();
        Render();
        EXPECT_EQ(pixels, newPicture);
    }
}
