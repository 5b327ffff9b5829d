// The software renderer's row kernels against the real-number formulas they promise, over row
// lengths that exercise both the four-pixel steps and the tail.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/sdl/SoftwareBlit.h"

using namespace engine::softblit;

namespace {
int Ch(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

uint32_t Argb(int a, int r, int g, int b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

struct Rows {
    std::vector<uint32_t> src, dst;
};

Rows RandomRows(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Rows r;
    for (int i = 0; i < n; ++i) {
        // Every fourth source pixel fully transparent, every fifth opaque: both have shortcuts.
        int a = i % 4 == 3 ? 0 : i % 5 == 4 ? 255 : byte(rng);
        r.src.push_back(Argb(a, byte(rng), byte(rng), byte(rng)));
        r.dst.push_back(Argb(byte(rng), byte(rng), byte(rng), byte(rng)));
    }
    return r;
}
}  // namespace

TEST(SoftwareBlit, AddRowMatchesTheFormulaSaturatesAndKeepsDestinationAlpha) {
    const uint8_t tints[][4] = {{255, 255, 255, 255}, {255, 128, 0, 200}, {10, 250, 90, 77}, {0, 0, 0, 0}};
    for (int n = 0; n <= 11; ++n)
        for (const auto& tint : tints) {
            Rows r = RandomRows(n, 100 + n);
            std::vector<uint32_t> out = r.dst;
            AddRow(out.data(), r.src.data(), n, tint);
            for (int i = 0; i < n; ++i) {
                const uint32_t s = r.src[i], d = r.dst[i];
                const double a = Ch(s, 24) / 255.0, ta = tint[3] / 255.0;
                const int shifts[3] = {16, 8, 0};
                for (int c = 0; c < 3; ++c) {
                    double want = Ch(d, shifts[c]) + Ch(s, shifts[c]) * a * (tint[c] / 255.0) * ta;
                    EXPECT_NEAR(Ch(out[i], shifts[c]), std::min(255.0, want), 1.01)
                        << "n=" << n << " i=" << i << " channel " << c;
                }
                EXPECT_EQ(Ch(out[i], 24), Ch(d, 24)) << "n=" << n << " i=" << i;
            }
        }
    // Bright on bright stays white instead of wrapping round.
    uint32_t dst[5], src[5];
    for (int i = 0; i < 5; ++i) dst[i] = Argb(255, 200, 200, 200), src[i] = Argb(255, 200, 200, 200);
    const uint8_t white[4] = {255, 255, 255, 255};
    AddRow(dst, src, 5, white);
    for (uint32_t p : dst) EXPECT_EQ(p, Argb(255, 255, 255, 255));
}

TEST(SoftwareBlit, BlendRowMatchesAlphaBlendingOfTheTintedSource) {
    const uint8_t tints[][4] = {{255, 255, 255, 255}, {255, 128, 0, 200}, {10, 250, 90, 77}};
    for (int n = 0; n <= 11; ++n)
        for (const auto& tint : tints) {
            Rows r = RandomRows(n, 200 + n);
            std::vector<uint32_t> out = r.dst;
            BlendRow(out.data(), r.src.data(), n, tint);
            for (int i = 0; i < n; ++i) {
                const uint32_t s = r.src[i], d = r.dst[i];
                const double sa = Ch(s, 24) * tint[3] / 255.0 / 255.0;
                const int shifts[3] = {16, 8, 0};
                for (int c = 0; c < 3; ++c) {
                    double sc = Ch(s, shifts[c]) * tint[c] / 255.0;
                    double want = sc * sa + Ch(d, shifts[c]) * (1 - sa);
                    EXPECT_NEAR(Ch(out[i], shifts[c]), want, 1.01) << "n=" << n << " i=" << i << " channel " << c;
                }
                EXPECT_NEAR(Ch(out[i], 24), sa * 255 + Ch(d, 24) * (1 - sa), 1.01) << "n=" << n << " i=" << i;
            }
        }
    // Opaque untinted pixels replace the destination exactly; transparent ones leave it alone.
    // Runs of four of either (and a mixed run, and the tail) take the kernel's shortcuts.
    uint32_t dst[14], src[14];
    auto opaque = [](int i) { return i < 4 || (i >= 8 && i != 10); };
    for (int i = 0; i < 14; ++i)
        dst[i] = Argb(255, 1, 2, 3), src[i] = opaque(i) ? Argb(255, 90, 91, 92 + i) : Argb(0, 9, 9, 9);
    const uint8_t white[4] = {255, 255, 255, 255};
    BlendRow(dst, src, 14, white);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(dst[i], opaque(i) ? Argb(255, 90, 91, 92 + i) : Argb(255, 1, 2, 3)) << i;
    // Under an opaque tint they come out tinted, the same as one pixel at a time.
    const uint8_t tint[4] = {200, 100, 30, 255};
    uint32_t dst4[14], dst1[14];
    for (int i = 0; i < 14; ++i) dst4[i] = dst1[i] = Argb(255, 1, 2, 3);
    BlendRow(dst4, src, 14, tint);
    for (int i = 0; i < 14; ++i) BlendRow(dst1 + i, src + i, 1, tint);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(dst4[i], dst1[i]) << i;
}

TEST(SoftwareBlit, BlendPixelRowIsBlendRowOfOneRepeatedPixel) {
    // The kernel for a magnified texel must give what blending each pixel of the run does.
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint32_t sources[] = {Argb(0, 200, 100, 50),   Argb(1, 255, 255, 255), Argb(77, 10, 250, 90),
                                Argb(176, 191, 113, 96), Argb(254, 3, 4, 5),     Argb(255, 90, 91, 92)};
    for (uint32_t s : sources)
        for (int n = 0; n <= 11; ++n) {
            Rows r = RandomRows(n, 500 + n);
            std::vector<uint32_t> want = r.dst, got = r.dst;
            std::vector<uint32_t> repeated(static_cast<size_t>(n), s);
            BlendRow(want.data(), repeated.data(), n, white);
            BlendPixelRow(got.data(), n, s);
            EXPECT_EQ(got, want) << "source alpha " << (s >> 24) << ", n=" << n;
        }
}
