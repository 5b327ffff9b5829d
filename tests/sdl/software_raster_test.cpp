// The software renderer's own drawing: the fill kernels against SDL's blended fill (a frame must
// look the same whichever drew it), and the triangle rasteriser's coverage, clipping, colours
// and texels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/sdl/SoftwareBlit.h"
#include "engine/sdl/SoftwareRaster.h"

using namespace engine;

namespace {

uint32_t Argb(int a, int r, int g, int b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
int Ch(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// A frame of w x h pixels drawn into with the whole frame as the clip.
struct Frame {
    int w, h;
    std::vector<uint32_t> px;
    Frame(int width, int height, uint32_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    softraster::Target Target() { return {px.data(), w, 0, 0, w, h}; }
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

softraster::Vertex V(float x, float y, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255,
                     float u = 0, float v = 0) {
    return {x, y, u, v, r, g, b, a};
}

// Additive one-step quads: each pixel's blue channel counts how often it was covered.
constexpr uint8_t kStep = 10;
void Count(Frame& f, const softraster::Vertex& a, const softraster::Vertex& b, const softraster::Vertex& c) {
    softraster::DrawTriangle(f.Target(), a, b, c, nullptr, softraster::Blend::Add);
}

}  // namespace

TEST(SoftwareFill, BlendedFillIsSdlsOwnSumsAndOpaqueFillOverwrites) {
    // SDL's software renderer blends a fill into this row; ours must give the same bytes.
    constexpr int n = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> start(n), ours(n);
    for (int trial = 0; trial < 60; ++trial) {
        for (auto& p : start) p = Argb(byte(rng), byte(rng), byte(rng), byte(rng));
        const uint8_t c[4] = {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                              static_cast<uint8_t>(byte(rng)),
                              static_cast<uint8_t>(trial % 3 == 0 ? 1 + trial : byte(rng))};
        std::copy(start.begin(), start.end(), static_cast<uint32_t*>(s->pixels));
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c[0], c[1], c[2], c[3]);
        SDL_Rect all{0, 0, n, 1};
        SDL_RenderFillRect(r, &all);
        SDL_RenderFlush(r);
        ours = start;
        // The same row in two uneven pieces: the four-pixel steps and the tail.
        softblit::BlendFillRow(ours.data(), n - 3, c);
        softblit::BlendFillRow(ours.data() + n - 3, 3, c);
        const auto* sdl = static_cast<const uint32_t*>(s->pixels);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(ours[i] & 0xffffffu, sdl[i] & 0xffffffu) << "trial " << trial << " pixel " << i;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);

    std::vector<uint32_t> row(7, Argb(10, 20, 30, 40));
    softblit::FillRow(row.data(), 7, Argb(255, 1, 2, 3));
    for (uint32_t p : row) EXPECT_EQ(p, Argb(255, 1, 2, 3));
}

TEST(SoftwareFill, AddFillSaturatesAndCopyRowIsBlendRowOfOpaquePixels) {
    std::vector<uint32_t> row = {Argb(7, 0, 0, 0), Argb(7, 250, 100, 0), Argb(7, 255, 255, 255),
                                 Argb(7, 1, 2, 3), Argb(7, 128, 128, 128)};
    const uint8_t c[4] = {200, 100, 20, 128};  // adds about (100, 50, 10)
    softblit::AddFillRow(row.data(), static_cast<int>(row.size()), c);
    EXPECT_EQ(row[0], Argb(7, 100, 50, 10));
    EXPECT_EQ(row[1], Argb(7, 255, 150, 10));
    EXPECT_EQ(row[2], Argb(7, 255, 255, 255));
    EXPECT_EQ(row[4], Argb(7, 228, 178, 138));

    std::mt19937 rng(9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> src(11), a(11), b(11);
    for (int i = 0; i < 11; ++i)
        src[i] = Argb(255, byte(rng), byte(rng), byte(rng)), a[i] = b[i] = Argb(byte(rng), 9, 9, 9);
    for (const auto& tint :
         {std::array<uint8_t, 4>{255, 255, 255, 255}, std::array<uint8_t, 4>{200, 10, 128, 255}}) {
        softblit::CopyRow(a.data(), src.data(), 11, tint.data());
        softblit::BlendRow(b.data(), src.data(), 11, tint.data());
        EXPECT_EQ(a, b);
    }
}

TEST(SoftwareRaster, TrianglesSharingAnEdgeCoverEveryPixelOnce) {
    // A quad split along its diagonal, a fan of thin slices round a centre, and a quad whose
    // corners fall on pixel centres: no pixel is left out or covered twice.
    struct Case {
        const char* name;
        std::vector<std::array<float, 2>> points;  // fan around points[0]
    };
    std::vector<std::array<float, 2>> circle{{20.3f, 19.7f}};
    for (int i = 0; i <= 37; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 37.0f;
        circle.push_back({20.3f + 13.1f * std::cos(a), 19.7f + 13.1f * std::sin(a)});
    }
    const Case cases[] = {{"quad", {{3.2f, 4.7f}, {30.9f, 2.1f}, {35.5f, 33.3f}, {1.4f, 28.8f}}},
                          {"on centres", {{2.5f, 2.5f}, {30.5f, 2.5f}, {30.5f, 20.5f}, {2.5f, 20.5f}}},
                          {"fan", circle}};
    for (const Case& c : cases) {
        Frame f(40, 40);
        const uint8_t add = kStep;
        for (size_t i = 1; i + 1 < c.points.size(); ++i)
            Count(f, V(c.points[0][0], c.points[0][1], 0, 0, add),
                  V(c.points[i][0], c.points[i][1], 0, 0, add),
                  V(c.points[i + 1][0], c.points[i + 1][1], 0, 0, add));
        int covered = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                const int b = Ch(f.At(x, y), 0);
                ASSERT_TRUE(b == 0 || b == kStep)
                    << c.name << " pixel " << x << "," << y << " covered " << b / kStep;
                covered += b == kStep;
            }
        if (std::string(c.name) == "on centres") {
            EXPECT_EQ(covered, 28 * 18);          // centres x 2.5 .. 29.5, y 2.5 .. 19.5
            EXPECT_EQ(Ch(f.At(2, 2), 0), kStep);  // top-left corner centre: in
            EXPECT_EQ(Ch(f.At(30, 2), 0), 0);     // right edge: out
            EXPECT_EQ(Ch(f.At(2, 20), 0), 0);     // bottom edge: out
        } else {
            EXPECT_GT(covered, 100) << c.name;
        }
    }
}

TEST(SoftwareRaster, ClipColoursAndTexels) {
    // Clipped to a rectangle; nothing outside it changes.
    Frame f(20, 20, Argb(255, 1, 1, 1));
    softraster::Target t = f.Target();
    t.clipX0 = 5, t.clipY0 = 6, t.clipX1 = 12, t.clipY1 = 9;
    softraster::DrawTriangle(t, V(-10, -10, 200, 0, 0), V(40, -10, 200, 0, 0), V(0, 40, 200, 0, 0), nullptr,
                             softraster::Blend::Alpha);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in = x >= 5 && x < 12 && y >= 6 && y < 9;
            EXPECT_EQ(f.At(x, y), in ? Argb(255, 200, 0, 0) : Argb(255, 1, 1, 1)) << x << "," << y;
        }

    // A horizontal gradient runs from one edge's colour to the other's; half alpha blends.
    Frame g(101, 4, Argb(255, 0, 0, 0));
    auto left = V(0, 0, 0, 0, 0), right = V(101, 0, 250, 0, 0);
    auto leftLow = V(0, 4, 0, 0, 0), rightLow = V(101, 4, 250, 0, 0);
    softraster::DrawTriangle(g.Target(), left, right, rightLow, nullptr, softraster::Blend::Alpha);
    softraster::DrawTriangle(g.Target(), left, rightLow, leftLow, nullptr, softraster::Blend::Alpha);
    for (int x : {0, 25, 50, 75, 100}) EXPECT_NEAR(Ch(g.At(x, 1), 16), (x + 0.5) * 250 / 101, 1.01) << x;
    Frame h(4, 4, Argb(255, 0, 0, 200));
    softraster::DrawTriangle(h.Target(), V(0, 0, 255, 0, 0, 128), V(8, 0, 255, 0, 0, 128),
                             V(0, 8, 255, 0, 0, 128), nullptr, softraster::Blend::Alpha);
    EXPECT_NEAR(Ch(h.At(1, 1), 16), 128, 1);
    EXPECT_NEAR(Ch(h.At(1, 1), 0), 100, 1);

    // Texels: nearest to each pixel centre, tinted by the vertex colour; a quad turned by 90
    // degrees shows the texture turned.
    const uint32_t tex[4] = {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255),
                             Argb(255, 255, 255, 255)};
    softraster::Texture t2{tex, 2, 2};
    Frame q(8, 8);
    // Screen corners (0,0) (8,0) (8,8) (0,8) get texture corners (0,1) (0,0) (1,0) (1,1).
    auto a = V(0, 0, 255, 255, 255, 255, 0, 1), b = V(8, 0, 255, 255, 255, 255, 0, 0);
    auto c = V(8, 8, 255, 255, 255, 255, 1, 0), d = V(0, 8, 255, 255, 255, 255, 1, 1);
    softraster::DrawTriangle(q.Target(), a, b, c, &t2, softraster::Blend::Alpha);
    softraster::DrawTriangle(q.Target(), a, c, d, &t2, softraster::Blend::Alpha);
    EXPECT_EQ(q.At(1, 1) & 0xffffffu, 0x0000ffu);  // texel (0, 1): blue
    EXPECT_EQ(q.At(6, 1) & 0xffffffu, 0xff0000u);  // texel (0, 0): red
    EXPECT_EQ(q.At(6, 6) & 0xffffffu, 0x00ff00u);  // texel (1, 0): green
    EXPECT_EQ(q.At(1, 6) & 0xffffffu, 0xffffffu);  // texel (1, 1): white
    Frame tinted(8, 8);
    auto ta = a, tb = b, tc = c;
    ta.g = tb.g = tc.g = 0;  // the tint takes green away
    softraster::DrawTriangle(tinted.Target(), ta, tb, tc, &t2, softraster::Blend::Alpha);
    EXPECT_EQ(tinted.At(6, 6) & 0xffffffu, 0x000000u);  // green texel, green taken away
}

TEST(SoftwareRaster, DegenerateAndInvisibleTrianglesDrawNothing) {
    Frame f(10, 10, Argb(255, 5, 5, 5));
    const std::vector<uint32_t> before = f.px;
    softraster::DrawTriangle(f.Target(), V(1, 1), V(5, 5), V(9, 9), nullptr,
                             softraster::Blend::Alpha);  // a line
    softraster::DrawTriangle(f.Target(), V(1, 1), V(1, 1), V(1, 1), nullptr,
                             softraster::Blend::Alpha);  // a point
    softraster::DrawTriangle(f.Target(), V(NAN, 1), V(5, 5), V(9, 1), nullptr, softraster::Blend::Alpha);
    softraster::DrawTriangle(f.Target(), V(0, 0, 255, 0, 0, 0), V(9, 0, 255, 0, 0, 0), V(0, 9, 255, 0, 0, 0),
                             nullptr,
                             softraster::Blend::Alpha);  // alpha 0
    softraster::DrawTriangle(f.Target(), V(-50, -50), V(-20, -50), V(-50, -20), nullptr,
                             softraster::Blend::Alpha);
    EXPECT_EQ(f.px, before);
}

TEST(SoftwareRaster, TexturedSpansAreTheTexelsTintedAndBlended) {
    // A 300 x 3 texture of random texels (any alpha) drawn one texel per pixel over a random
    // frame: each pixel is its texel, tinted and blended by the row kernels' sums. Spans longer
    // than one run of samples, a white tint, a colour tint and additive blending.
    constexpr int kW = 300, kH = 3;
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> texels(kW * kH), background(kW * kH);
    for (auto& t : texels) t = Argb(byte(rng) < 60 ? 0 : byte(rng), byte(rng), byte(rng), byte(rng));
    for (auto& b : background) b = Argb(255, byte(rng), byte(rng), byte(rng));
    const softraster::Texture tex{texels.data(), kW, kH};
    auto div255 = [](int x) { return static_cast<int>(softblit::Div255(static_cast<uint32_t>(x))); };
    struct Case {
        const char* name;
        std::array<uint8_t, 4> tint;
        softraster::Blend blend;
    } cases[] = {{"white", {255, 255, 255, 255}, softraster::Blend::Alpha},
                 {"tinted", {200, 150, 100, 180}, softraster::Blend::Alpha},
                 {"added", {200, 150, 100, 180}, softraster::Blend::Add}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f(kW, kH);
        f.px = background;
        const auto& t = c.tint;
        auto a = V(0, 0, t[0], t[1], t[2], t[3], 0, 0), b = V(kW, 0, t[0], t[1], t[2], t[3], 1, 0);
        auto d = V(kW, kH, t[0], t[1], t[2], t[3], 1, 1), e = V(0, kH, t[0], t[1], t[2], t[3], 0, 1);
        softraster::DrawTriangle(f.Target(), a, b, d, &tex, c.blend);
        softraster::DrawTriangle(f.Target(), a, d, e, &tex, c.blend);
        std::vector<uint32_t> expected = background;
        for (int y = 0; y < kH; ++y) {
            uint32_t* row = &expected[static_cast<size_t>(y) * kW];
            const uint32_t* src = &texels[static_cast<size_t>(y) * kW];
            if (c.blend == softraster::Blend::Alpha) {
                softblit::BlendRow(row, src, kW, t.data());
                continue;
            }
            for (int x = 0; x < kW; ++x) {
                const int sa = div255(Ch(src[x], 24) * t[3]);
                int out[3];
                for (int k = 0; k < 3; ++k) {
                    const int shift = 16 - 8 * k;  // red, green, blue
                    const int s = div255(Ch(src[x], shift) * t[k]);
                    out[k] = std::min(255, Ch(row[x], shift) + div255(s * sa));
                }
                row[x] = Argb(Ch(row[x], 24), out[0], out[1], out[2]);
            }
        }
        for (int i = 0; i < kW * kH; ++i)
            ASSERT_EQ(f.px[i], expected[i]) << "pixel " << i % kW << "," << i / kW;
    }

    // Coordinates running past the texture's edges take its edge texels.
    const uint32_t two[4] = {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255),
                             Argb(255, 255, 255, 255)};
    const softraster::Texture small{two, 2, 2};
    Frame g(8, 8);
    auto a = V(0, 0, 255, 255, 255, 255, -0.5f, -0.5f), b = V(8, 0, 255, 255, 255, 255, 1.5f, -0.5f);
    auto c = V(8, 8, 255, 255, 255, 255, 1.5f, 1.5f), d = V(0, 8, 255, 255, 255, 255, -0.5f, 1.5f);
    softraster::DrawTriangle(g.Target(), a, b, c, &small, softraster::Blend::Alpha);
    softraster::DrawTriangle(g.Target(), a, c, d, &small, softraster::Blend::Alpha);
    EXPECT_EQ(g.At(0, 0), two[0]);
    EXPECT_EQ(g.At(7, 0), two[1]);
    EXPECT_EQ(g.At(0, 7), two[2]);
    EXPECT_EQ(g.At(7, 7), two[3]);
}

TEST(SoftwareRaster, MagnifiedTexelsCoverTheirPixelsTintedAndBlended) {
    // Five texels drawn 60 pixels each (a quarter texel in: a row longer than the blended
    // chunks), left to right and mirrored, with a white and a colour tint: every pixel is its
    // texel, nearest to the pixel centre, blended by the row kernel. Texel edges fall half a
    // pixel from any centre, so the texel is unambiguous.
    constexpr int kTexels = 5, kScale = 60, kW = kTexels * kScale, kH = 4;
    const uint32_t texels[kTexels] = {Argb(0, 9, 9, 9), Argb(90, 250, 20, 20), Argb(255, 20, 250, 20),
                                      Argb(200, 20, 20, 250), Argb(30, 200, 200, 0)};
    const softraster::Texture tex{texels, kTexels, 1};
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> background(kW * kH);
    for (auto& b : background) b = Argb(255, byte(rng), byte(rng), byte(rng));
    const std::array<uint8_t, 4> tints[] = {{255, 255, 255, 255}, {191, 113, 96, 176}};
    for (const auto& t : tints)
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(mirrored ? "mirrored" : "left to right");
            // u at the left and right edges: five texels across, a quarter texel off the texture.
            const float u0 = (mirrored ? 5.25f : -0.25f) / kTexels, u1 = (mirrored ? 0.25f : 4.75f) / kTexels;
            Frame f(kW, kH);
            f.px = background;
            auto a = V(0, 0, t[0], t[1], t[2], t[3], u0, 0), b = V(kW, 0, t[0], t[1], t[2], t[3], u1, 0);
            auto c = V(kW, kH, t[0], t[1], t[2], t[3], u1, 1), d = V(0, kH, t[0], t[1], t[2], t[3], u0, 1);
            softraster::DrawTriangle(f.Target(), a, b, c, &tex, softraster::Blend::Alpha);
            softraster::DrawTriangle(f.Target(), a, c, d, &tex, softraster::Blend::Alpha);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const float u = (u0 + (u1 - u0) * (x + 0.5f) / kW) * kTexels;
                    const int texel = std::clamp(static_cast<int>(std::floor(u)), 0, kTexels - 1);
                    uint32_t want = background[y * kW + x];
                    softblit::BlendRow(&want, &texels[texel], 1, t.data());
                    ASSERT_EQ(f.At(x, y), want) << "pixel " << x << "," << y;
                }
        }
}

TEST(SoftwareRaster, TurnedMagnifiedTexturesSampledInRunsMatchPixelByPixel) {
    // A small random texture on quads turned by a few angles and magnified about 3.9 to 33 times
    // (through runs and not), running past the texture's edges, tinted and not: sampling a run
    // of pixels on one texel at a time gives the bytes sampling each pixel gives.
    constexpr int kW = 180, kH = 120, kTex = 6;
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> texels(kTex * kTex), background(kW * kH);
    for (auto& t : texels) t = Argb(byte(rng), byte(rng), byte(rng), byte(rng));
    for (auto& b : background) b = Argb(255, byte(rng), byte(rng), byte(rng));
    const softraster::Texture tex{texels.data(), kTex, kTex};
    int cases = 0;
    for (float angle : {0.05f, 0.4f, 1.1f, 2.6f, -0.7f})
        for (float size : {28.0f, 29.0f, 60.0f, 240.0f})
            for (int tinted = 0; tinted < 2; ++tinted) {
                const uint8_t r = tinted ? 190 : 255, a = tinted ? 150 : 255;
                const float cx = 90.3f, cy = 61.7f, h = size / 2, c = std::cos(angle), sn = std::sin(angle);
                auto corner = [&](float x, float y, float u, float v) {
                    return V(cx + x * c - y * sn, cy + x * sn + y * c, r, 255, r, a, u, v);
                };
                // A little past the texture each way, to take its edge texels.
                const auto p = corner(-h, -h, -0.1f, -0.1f), q = corner(h, -h, 1.1f, -0.1f),
                           o = corner(h, h, 1.1f, 1.1f), d = corner(-h, h, -0.1f, 1.1f);
                Frame runs(kW, kH), pixels(kW, kH);
                runs.px = pixels.px = background;
                for (bool on : {true, false}) {
                    softraster::UseTexelRuns(on);
                    Frame& f = on ? runs : pixels;
                    softraster::DrawTriangle(f.Target(), p, q, o, &tex, softraster::Blend::Alpha);
                    softraster::DrawTriangle(f.Target(), p, o, d, &tex, softraster::Blend::Alpha);
                }
                softraster::UseTexelRuns(true);
                ASSERT_EQ(runs.px, pixels.px)
                    << "angle " << angle << " size " << size << " tinted " << tinted;
                cases += runs.px != background;
            }
    EXPECT_EQ(cases, 40);  // every quad drew something
}

TEST(SoftwareRaster, ColoursVaryingAlongRowsAreWrittenBlendedAndAdded) {
    // Every channel runs from one edge's colour to the other's, over spans longer than one run
    // of made colours and with a tail of fewer than four: each pixel is the colour at its
    // centre, written, blended or added onto a random frame.
    constexpr int kW = 301, kH = 3;
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> background(kW * kH);
    for (auto& b : background) b = Argb(255, byte(rng), byte(rng), byte(rng));
    struct Case {
        const char* name;
        int alphaLeft, alphaRight;
        softraster::Blend blend;
    } cases[] = {{"opaque", 255, 255, softraster::Blend::Alpha},
                 {"blended", 40, 230, softraster::Blend::Alpha},
                 {"added", 230, 40, softraster::Blend::Add}};
    const int left[3] = {10, 200, 30}, right[3] = {250, 20, 180};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f(kW, kH);
        f.px = background;
        auto v = [&](float x, float y, const int* rgb, int alpha) {
            return V(x, y, static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                     static_cast<uint8_t>(rgb[2]), static_cast<uint8_t>(alpha));
        };
        auto a = v(0, 0, left, c.alphaLeft), b = v(kW, 0, right, c.alphaRight);
        auto d = v(kW, kH, right, c.alphaRight), e = v(0, kH, left, c.alphaLeft);
        softraster::DrawTriangle(f.Target(), a, b, d, nullptr, c.blend);
        softraster::DrawTriangle(f.Target(), a, d, e, nullptr, c.blend);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double at = (x + 0.5) / kW;
                const double sa = (c.alphaLeft + (c.alphaRight - c.alphaLeft) * at) / 255.0;
                const uint32_t under = background[y * kW + x], got = f.At(x, y);
                const int shifts[3] = {16, 8, 0};
                for (int k = 0; k < 3; ++k) {
                    const double s = left[k] + (right[k] - left[k]) * at, under_k = Ch(under, shifts[k]);
                    const double want = c.blend == softraster::Blend::Add ? std::min(255.0, under_k + s * sa)
                                                                          : s * sa + under_k * (1 - sa);
                    ASSERT_NEAR(Ch(got, shifts[k]), want, 2.01)
                        << "pixel " << x << "," << y << " channel " << k;
                }
                if (c.blend == softraster::Blend::Add) {
                    ASSERT_EQ(Ch(got, 24), 255) << "pixel " << x;  // the frame's alpha is kept
                }
            }
    }
}

TEST(SoftwareRaster, TrianglesOfOneColourFilledByTheirOutlineMatchOneByOne) {
    // Shapes as the game cuts them (fans of slivers, a ring's strip, the ears of a jagged
    // ridge, a quad on pixel centres) and triangles that overlap, filled opaque, translucent and
    // added, inside a clip: the same bytes as drawing each triangle in turn.
    struct Shape {
        const char* name;
        std::vector<softraster::Point> points;
        std::vector<int> indices;
    };
    std::vector<Shape> shapes;
    auto fan = [](const char* name, float cx, float cy, float r, int n) {
        Shape s{name, {{cx, cy}}, {}};
        for (int i = 0; i <= n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            s.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        for (int i = 1; i <= n; ++i) s.indices.insert(s.indices.end(), {0, i, i + 1});
        return s;
    };
    shapes.push_back(fan("disc", 30.3f, 29.7f, 21.1f, 61));
    shapes.push_back(fan("disc on centres", 30.5f, 30.5f, 20.0f, 44));  // top and bottom on row centres
    Shape ring{"ring", {}, {}};
    for (int i = 0; i <= 40; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 40.0f;
        ring.points.push_back({31 + 24 * std::cos(a), 28 + 24 * std::sin(a)});
        ring.points.push_back({31 + 19 * std::cos(a), 28 + 19 * std::sin(a)});
        if (i < 40)
            ring.indices.insert(ring.indices.end(),
                                {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
    }
    shapes.push_back(ring);
    {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> up(5.0f, 40.0f);
        std::vector<Vec2> outline{{-3.0f, 58.0f}};
        for (float x = -3.0f; x < 66.0f; x += 4.3f) outline.push_back({x, 58.0f - up(rng)});
        outline.push_back({66.0f, 58.0f});
        Shape ridge{"ridge", {}, Shapes::Triangulate(outline)};
        for (Vec2 p : outline) ridge.points.push_back({p.x, p.y});
        ASSERT_FALSE(ridge.indices.empty());
        shapes.push_back(ridge);
        Shape loose{"overlapping", {}, {}};
        std::uniform_real_distribution<float> at(-4.0f, 64.0f);
        for (int i = 0; i < 30; ++i) {
            loose.points.push_back({at(rng), at(rng)});
            loose.indices.push_back(i);
        }
        shapes.push_back(loose);
    }
    shapes.push_back({"quad on centres",
                      {{2.5f, 2.5f}, {40.5f, 2.5f}, {40.5f, 30.5f}, {2.5f, 30.5f}},
                      {0, 1, 2, 0, 2, 3}});

    struct Paint {
        std::array<uint8_t, 4> colour;
        softraster::Blend blend;
    };
    const Paint paints[] = {{{200, 40, 90, 255}, softraster::Blend::Alpha},
                            {{30, 220, 140, 77}, softraster::Blend::Alpha},
                            {{90, 60, 250, 120}, softraster::Blend::Add}};
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> background(64 * 64);
    for (uint32_t& p : background) p = Argb(byte(rng), byte(rng), byte(rng), byte(rng));
    softraster::FlatTriangles flat;
    for (const Shape& s : shapes)
        for (const Paint& paint : paints)
            for (bool clipped : {false, true}) {
                Frame one(64, 64), all(64, 64);
                one.px = all.px = background;
                softraster::Target a = one.Target(), b = all.Target();
                if (clipped)
                    a.clipX0 = b.clipX0 = 9, a.clipY0 = b.clipY0 = 13, a.clipX1 = b.clipX1 = 47,
                    a.clipY1 = b.clipY1 = 41;
                const auto& c = paint.colour;
                for (size_t i = 0; i + 3 <= s.indices.size(); i += 3) {
                    auto v = [&](int k) { return V(s.points[k].x, s.points[k].y, c[0], c[1], c[2], c[3]); };
                    softraster::DrawTriangle(a, v(s.indices[i]), v(s.indices[i + 1]), v(s.indices[i + 2]),
                                             nullptr, paint.blend);
                }
                flat.Draw(b, s.points.data(), s.indices.data(), s.indices.size(), c.data(), paint.blend);
                int differing = 0;
                for (size_t i = 0; i < one.px.size(); ++i) differing += one.px[i] != all.px[i];
                EXPECT_EQ(differing, 0) << s.name << " alpha " << int(c[3]) << (clipped ? " clipped" : "");
                EXPECT_NE(all.px, background) << s.name << " drew nothing";
            }
}

TEST(SoftwareRaster, MagnifiedRectangleShowsTheTexelNearestEachPixelCentre) {
    // A 6 x 4 texture of distinct translucent texels stretched over an upright rectangle, as a
    // scrolling band is: read the right way round and mirrored, tinted, partly outside the
    // texture (clamped to its edge texels) and clipped.
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> texels(24);
    for (uint32_t& t : texels) t = Argb(byte(rng) | 1, byte(rng), byte(rng), byte(rng));
    const softraster::Texture tex{texels.data(), 6, 4};
    struct Case {
        const char* name;
        softraster::MagnifiedRect::Area area;
        std::array<uint8_t, 4> tint;
        bool clipped;
    };
    const Case cases[] = {
        {"upright", {3.3f, 2.6f, 58.7f, 49.2f, 0.37f, 0.21f, 0.1013f, 0.0731f}, {255, 255, 255, 255}, false},
        {"mirrored, tinted",
         {1.2f, 4.1f, 61.4f, 40.6f, 5.93f, 0.13f, -0.0937f, 0.0977f},
         {200, 90, 250, 160},
         false},
        {"past the texture, clipped",
         {-9.6f, -7.3f, 70.2f, 75.5f, -1.31f, -0.77f, 0.1171f, 0.0763f},
         {255, 255, 255, 255},
         true},
    };
    softraster::MagnifiedRect magnified;
    for (const Case& c : cases) {
        Frame got(64, 64), want(64, 64);
        for (size_t i = 0; i < got.px.size(); ++i)
            got.px[i] = want.px[i] = Argb(255, byte(rng), byte(rng), byte(rng));
        softraster::Target target = got.Target();
        int cx0 = 0, cy0 = 0, cx1 = 64, cy1 = 64;
        if (c.clipped)
            cx0 = target.clipX0 = 7, cy0 = target.clipY0 = 5, cx1 = target.clipX1 = 51,
            cy1 = target.clipY1 = 44;
        magnified.Draw(target, c.area, tex, c.tint.data());
        const auto& a = c.area;
        for (int y = std::max(cy0, int(std::ceil(a.top - 0.5f)));
             y < std::min(cy1, int(std::ceil(a.bottom - 0.5f))); ++y)
            for (int x = std::max(cx0, int(std::ceil(a.left - 0.5f)));
                 x < std::min(cx1, int(std::ceil(a.right - 0.5f))); ++x) {
                const int u = std::clamp(int(std::floor(a.u0 + (x + 0.5 - a.left) * a.du)), 0, 5);
                const int v = std::clamp(int(std::floor(a.v0 + (y + 0.5 - a.top) * a.dv)), 0, 3);
                softblit::BlendRow(&want.px[static_cast<size_t>(y) * 64 + x], &texels[v * 6 + u], 1,
                                   c.tint.data());
            }
        int differing = 0;
        for (size_t i = 0; i < got.px.size(); ++i) differing += got.px[i] != want.px[i];
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(SoftwareFill, WideKernelsGiveTheSameBytes) {
    // Where the processor does eight pixels at a time, the blend kernels must give the bytes
    // four at a time and one at a time give, whatever the row's length and contents (runs of
    // see-through and opaque pixels among mixed ones, tinted or not).
    if (!softblit::WideKernels()) GTEST_SKIP() << "no wide kernels on this processor";
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> byte(0, 255);
    auto pixel = [&](int i) {
        const int kind = (i / 8) % 4;  // whole groups see-through, opaque, or mixed
        const int a = kind == 0 ? 0 : kind == 1 ? 255 : byte(rng);
        return Argb(a, byte(rng), byte(rng), byte(rng));
    };
    const std::array<uint8_t, 4> tints[] = {{255, 255, 255, 255}, {200, 90, 30, 255}, {120, 240, 60, 140}};
    for (int n : {7, 8, 9, 15, 16, 23, 40, 67}) {
        std::vector<uint32_t> src(n), start(n);
        for (int i = 0; i < n; ++i)
            src[i] = pixel(i), start[i] = Argb(byte(rng), byte(rng), byte(rng), byte(rng));
        auto both = [&](auto draw) {
            std::vector<uint32_t> wide = start, narrow = start;
            draw(wide.data());
            softblit::UseWideKernels(false);
            draw(narrow.data());
            softblit::UseWideKernels(true);
            return std::make_pair(wide, narrow);
        };
        for (const auto& tint : tints) {
            auto [wide, narrow] =
                both([&](uint32_t* d) { softblit::BlendRow(d, src.data(), n, tint.data()); });
            EXPECT_EQ(wide, narrow) << "BlendRow " << n;
            auto [wideFill, narrowFill] =
                both([&](uint32_t* d) { softblit::BlendFillRow(d, n, tint.data()); });
            EXPECT_EQ(wideFill, narrowFill) << "BlendFillRow " << n;
        }
        for (uint32_t s : {Argb(1, 255, 0, 9), Argb(128, 40, 200, 90), Argb(254, 3, 4, 5)}) {
            auto [wide, narrow] = both([&](uint32_t* d) { softblit::BlendPixelRow(d, n, s); });
            EXPECT_EQ(wide, narrow) << "BlendPixelRow " << n;
        }
    }
}
