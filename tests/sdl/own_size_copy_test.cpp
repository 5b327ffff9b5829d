// Copies of texture regions at their own size (glyphs, icons) go to the window a label at a
// time and blend only the texels between each row's first and last ones that are not wholly
// transparent. The picture must be the one blending every texel gives, byte for byte: glyphs
// over one another (an outline), translucent and additive, cut by a clip and by the window's
// edges, and after the texture's pixels change under a region already drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Typesetter.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;

namespace {

using rendertest::LambdaPass;

// 16 x 8 texels: a 7-wide region with transparent margins, a gap inside its rows, a wholly
// transparent row and translucent texels; the rest of the texture is opaque colour.
std::shared_ptr<Texture> Stamp() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t a = 255;
            if (x < 7) a = (y == 2 || x == 0 || x == 6 || x == 3) ? 0 : uint8_t(60 + 25 * y + 10 * x);
            px.insert(px.end(), {uint8_t(30 * x), uint8_t(200 - 20 * y), uint8_t(90 + 10 * x), a});
        }
    return std::make_shared<Texture>(16, 8, px, "stamp");
}

class OwnSizeCopyTest : public rendertest::OffscreenFixture {
  protected:
    void TearDown() override {
        SdlRenderDevice::SkipTransparentTexels(true);
        OffscreenFixture::TearDown();
    }
    /// The frame drawn with every texel blended, and with each row's span only.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> BothWays() {
        std::pair<std::vector<uint8_t>, std::vector<uint8_t>> frames;
        SdlRenderDevice::SkipTransparentTexels(false);
        Render();
        frames.first = pixels;
        SdlRenderDevice::SkipTransparentTexels(true);
        Render();
        frames.second = pixels;
        return frames;
    }
};

}  // namespace

TEST_F(OwnSizeCopyTest, GlyphsAndRegionsBlendOnlyTheirSpansWithTheSamePixels) {
    MakeCamera();
    platform->renderDevice()->SetFrameReuse(false);
    auto stamp = Stamp();
    const float tw = 16, th = 8;
    TextSettings big, small;
    big.fontSize = 40;
    small.fontSize = 15;
    LambdaPass pass([&] {
        // A backdrop of many colours, so that any blending difference shows.
        for (int i = 0; i < 16; ++i)
            Graphics::DrawQuad({20.0f * i, 0, 20, 180}, {i / 15.0f, 0.5f, 1 - i / 15.0f, 1});
        // An outline: the label drawn round its place in black, then over it in colour; one
        // runs off the window's left and top, one is cut by a clip.
        const Vec2 around[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {0, 0}};
        for (const Vec2& d : around) {
            big.color = d == Vec2{0, 0} ? Color{1, 0.85f, 0.3f, 1} : Color{0, 0, 0, 1};
            Typesetter::Draw("Hit 12!", {20 + d.x, 20 + d.y, 300, 60}, big);
            Typesetter::Draw("WM%", {-9 + d.x, -11 + d.y, 300, 60}, big);
        }
        Graphics::PushClipRect({40, 90, 57, 13});
        small.color = {1, 1, 1, 0.55f};
        Typesetter::Draw("clipped glyphs, translucent", {30, 85, 300, 40}, small);
        Graphics::PopClipRect();
        // Regions of a texture at their own size: blended, translucent, additive, at the
        // window's right edge.
        const Rect region{0, 0, 7 / tw, 8 / th};
        Graphics::DrawQuad({200, 120, 7, 8}, Color::White(), stamp.get(), region);
        Graphics::DrawQuad({203, 122, 7, 8}, {1, 0.5f, 0.8f, 0.4f}, stamp.get(), region);
        Graphics::DrawQuad({230, 120, 7, 8}, {0.9f, 0.9f, 0.3f, 1}, stamp.get(), region, BlendMode::Additive);
        Graphics::DrawQuad({316, 150, 7, 8}, Color::White(), stamp.get(), region);
        Graphics::DrawQuad({250, 120, 16, 8}, Color::White(), stamp.get());
    });
    const auto [every, spans] = BothWays();
    EXPECT_TRUE(every == spans) << "blending only the spans changed the picture";
    // The text and the regions drew: a glyph's colour is on the frame.
    bool gold = false;
    for (int y = 15; y < 70 && !gold; ++y)
        for (int x = 20; x < 140 && !gold; ++x) gold = At(x, y).r > 200 && At(x, y).b < 120;
    EXPECT_TRUE(gold) << "no glyph of the label showed";
    EXPECT_EQ(At(201, 121).a, 255);
    EXPECT_NE(At(201, 121).g, At(196, 121).g) << "the region's texel did not show";

    // New texels where the region's rows were transparent (its spans were worked out from
    // the old ones) show too.
    std::vector<uint8_t> opaque(4 * 8 * 4, 255);
    stamp->WritePixels(0, 0, 4, 8, opaque.data());
    const auto [every2, spans2] = BothWays();
    EXPECT_TRUE(every2 == spans2) << "the spans of the old texels were kept";
    EXPECT_EQ(At(200, 122).r, 255) << "a texel that was transparent is drawn now";
}

// The SDL renderer draws from the device's texture, which is given the texels when it is first
// used since they changed: a region drawn, then changed, must show its new texels.
TEST(SdlTextureUpload, ChangedTexelsReachTheRenderersTexture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlRenderDevice device(renderer);
        Graphics::SetDevice(&device);
        auto tex = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 255), "white");
        auto drawn = [&] {
            Graphics::BeginFrame({0, 0, 0, 1});
            Graphics::SetSpace(DrawSpace::Screen);
            Graphics::DrawQuad({4, 4, 2, 2}, Color::White(), tex.get());
            Graphics::EndFrame();
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(device.ReadPixels(rgba, w, h));
            return std::vector<uint8_t>(rgba.begin() + (4 * w + 4) * 4, rgba.begin() + (4 * w + 4) * 4 + 4);
        };
        EXPECT_EQ(drawn(), (std::vector<uint8_t>{255, 255, 255, 255}));
        const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        tex->WritePixels(0, 0, 2, 2, red);
        EXPECT_EQ(drawn(), (std::vector<uint8_t>{255, 0, 0, 255}));
        Graphics::SetDevice(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
