#include "engine/sdl/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/sdl/SoftwareBlit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::softraster {

namespace {

using softblit::Div255;
inline uint32_t Ch(uint32_t p, int shift) {
    return softblit::Channel(p, shift);
}

// Alpha blending of one source pixel (channels 0..255, alpha sa) onto d.
inline uint32_t BlendPixel(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if (sa == 0) return d;
    if (sa == 255) return 0xff000000u | (sr << 16) | (sg << 8) | sb;
    const uint32_t inv = 255u - sa;
    const uint32_t r = Div255(sr * sa + Ch(d, 16) * inv);
    const uint32_t g = Div255(sg * sa + Ch(d, 8) * inv);
    const uint32_t b = Div255(sb * sa + Ch(d, 0) * inv);
    const uint32_t a = sa + Div255(Ch(d, 24) * inv);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t AddPixel(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if (sa == 0) return d;
    const uint32_t r = std::min(255u, Ch(d, 16) + Div255(sr * sa));
    const uint32_t g = std::min(255u, Ch(d, 8) + Div255(sg * sa));
    const uint32_t b = std::min(255u, Ch(d, 0) + Div255(sb * sa));
    return (d & 0xff000000u) | (r << 16) | (g << 8) | b;
}

// The first pixel whose centre is at or right of x: ceil(x - 0.5), the same as std::ceil for
// every x a frame can hold, without the cost of std::ceil on every row. Far outside any frame
// (or not a number) it is one far pixel, which the clip takes away.
inline int PixelAtOrRight(float x) {
    constexpr float kFar = 1e9f;
    const float v = x - 0.5f;
    const float c = v > -kFar ? (v < kFar ? v : kFar) : -kFar;
    const int i = static_cast<int>(c);  // towards zero
    return i + (static_cast<float>(i) < c ? 1 : 0);
}

// A quantity interpolated over the triangle: value = at0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    float at0 = 0, dx = 0, dy = 0;
};

// Edge from the upper to the lower end (ties: the left end first), so that two triangles
// sharing it compute the very same x on every row.
struct Edge {
    float x0, y0, dxdy;
    float XAt(float y) const { return x0 + (y - y0) * dxdy; }
};

Edge MakeEdge(const Vertex& p, const Vertex& q) {
    const bool pFirst = p.y < q.y || (p.y == q.y && p.x <= q.x);
    const Vertex& top = pFirst ? p : q;
    const Vertex& bottom = pFirst ? q : p;
    const float h = bottom.y - top.y;
    return {top.x, top.y, h > 0 ? (bottom.x - top.x) / h : 0.0f};
}

// Fixed-point (16.16) stepping values of one span.
struct Span {
    int32_t u, v, r, g, b, a;
};

constexpr float kFix = 65536.0f;

inline int32_t Fix(float v) {
    const float f = v * kFix;
    return static_cast<int32_t>(f >= 0 ? f + 0.5f : f - 0.5f);
}

inline uint32_t Channel8(int32_t f) {
    return static_cast<uint32_t>(std::clamp(f >> 16, 0, 255));
}

// The texels of n pixels of a span, nearest to each pixel centre. The coordinates move along a
// line, so they stay inside the texture over the whole span when they do at both of its ends:
// then no texel is clamped on the way.
bool gTexelRuns = true;

// The first pixel after i (at most n) where (f + d * j) >> 16, stepped from pixel 0, is another
// value than at pixel i: the end of a run of pixels on one texel column (or row).
inline int RunEnd(int32_t f, int32_t d, int i, int n) {
    const int64_t at = int64_t{f} + int64_t{d} * i;
    const int64_t t = at >> 16;  // floor, also below zero
    int64_t end = n;
    if (d > 0)
        end = i + ((t + 1) * 65536 - at + d - 1) / d;
    else if (d < 0)
        end = i + (at - t * 65536) / -d + 1;
    return static_cast<int>(std::min<int64_t>(end, n));
}

void SampleSpan(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out) {
    const int maxU = tex.width - 1, maxV = tex.height - 1;
    // Magnified four times or more both ways (a band of mist under a turned view): the pixels
    // come in runs on one texel, each found at once and filled.
    constexpr int32_t kMagnified = 65536 / 4;
    if (gTexelRuns && du >= -kMagnified && du <= kMagnified && dv >= -kMagnified && dv <= kMagnified) {
        for (int i = 0; i < n;) {
            const int stop = std::min(RunEnd(u, du, i, n), RunEnd(v, dv, i, n));
            const int64_t tu = (int64_t{u} + int64_t{du} * i) >> 16,
                          tv = (int64_t{v} + int64_t{dv} * i) >> 16;
            const uint32_t texel =
                tex.texels[std::clamp<int64_t>(tv, 0, maxV) * tex.width + std::clamp<int64_t>(tu, 0, maxU)];
            std::fill(out + i, out + stop, texel);
            i = stop;
        }
        return;
    }
    const int64_t lastU = int64_t{u} + int64_t{du} * (n - 1), lastV = int64_t{v} + int64_t{dv} * (n - 1);
    auto inside = [](int64_t f, int max) { return f >= 0 && (f >> 16) <= max; };
    const uint32_t* texels = tex.texels;
    const ptrdiff_t width = tex.width;
    if (inside(u, maxU) && inside(lastU, maxU) && inside(v, maxV) && inside(lastV, maxV)) {
        for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = texels[(v >> 16) * width + (u >> 16)];
        return;
    }
    for (int i = 0; i < n; ++i, u += du, v += dv)
        out[i] = texels[std::clamp(v >> 16, 0, maxV) * width + std::clamp(u >> 16, 0, maxU)];
}

// The colours of n pixels of a span, each channel clamp(f >> 16, 0, 255) as f steps along it,
// as ARGB8888 (alpha 255 when opaque).
void ColourSpan(const Span& s, const Span& step, int n, bool opaque, uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    auto lanes = [](int32_t at, int32_t d) {
        return _mm_add_epi32(_mm_set1_epi32(at), _mm_set_epi32(3 * d, 2 * d, d, 0));
    };
    __m128i r = lanes(s.r, step.r), g = lanes(s.g, step.g), b = lanes(s.b, step.b), a = lanes(s.a, step.a);
    const __m128i r4 = _mm_set1_epi32(4 * step.r), g4 = _mm_set1_epi32(4 * step.g),
                  b4 = _mm_set1_epi32(4 * step.b), a4 = _mm_set1_epi32(4 * step.a);
    const __m128i forced = _mm_set1_epi32(opaque ? static_cast<int>(0xff000000u) : 0);
    for (; i + 4 <= n; i += 4) {
        // Saturating packs clamp to 0..255: bytes b0..b3 g0..g3 r0..r3 a0..a3, then transposed
        // to one pixel per 32-bit lane.
        const __m128i bg = _mm_packs_epi32(_mm_srai_epi32(b, 16), _mm_srai_epi32(g, 16));
        const __m128i ra = _mm_packs_epi32(_mm_srai_epi32(r, 16), _mm_srai_epi32(a, 16));
        const __m128i x = _mm_packus_epi16(bg, ra);
        const __m128i pairsBg = _mm_unpacklo_epi8(x, _mm_srli_si128(x, 4));
        const __m128i pairsRa = _mm_unpacklo_epi8(_mm_srli_si128(x, 8), _mm_srli_si128(x, 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_unpacklo_epi16(pairsBg, pairsRa), forced));
        r = _mm_add_epi32(r, r4), g = _mm_add_epi32(g, g4), b = _mm_add_epi32(b, b4),
        a = _mm_add_epi32(a, a4);
    }
#endif
    const uint32_t forcedAlpha = opaque ? 0xff000000u : 0u;
    for (; i < n; ++i) {
        const auto at = [i](int32_t f, int32_t d) {
            return Channel8(static_cast<int32_t>(static_cast<uint32_t>(f) +
                                                 static_cast<uint32_t>(d) * static_cast<uint32_t>(i)));
        };
        out[i] = forcedAlpha | (at(s.a, step.a) << 24) | (at(s.r, step.r) << 16) | (at(s.g, step.g) << 8) |
                 at(s.b, step.b);
    }
}

enum class Tint { White, Flat, Varying };

// A texel tinted by one colour, as the row kernels tint it.
inline uint32_t Tinted(uint32_t texel, const uint8_t tint[4]) {
    return (Div255(Ch(texel, 24) * tint[3]) << 24) | (Div255(Ch(texel, 16) * tint[0]) << 16) |
           (Div255(Ch(texel, 8) * tint[1]) << 8) | Div255(Ch(texel, 0) * tint[2]);
}

// A span along one texel row of a texture magnified at least kMinRun times across: each texel
// covers a run of pixels, tinted once and spread over its run in a small buffer, which is
// blended a chunk at a time. The texel of pixel i is the one the per-pixel stepping gives,
// (u + i * du) >> 16, clamped into the texture.
constexpr int kMinRun = 4;
void MagnifiedSpan(uint32_t* row, int n, int32_t u, int32_t du, const uint32_t* texelRow, int maxU,
                   const uint8_t* tint) {
    constexpr int kChunk = 256;
    uint32_t spread[kChunk];
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    int i = 0, chunk = 0;  // pixels [chunk, i) are spread, not yet blended
    while (i < n) {
        const int stop = RunEnd(u, du, i, n);  // the first pixel after i on another texel
        const uint32_t texel = texelRow[std::clamp<int64_t>((int64_t{u} + int64_t{du} * i) >> 16, 0, maxU)];
        const uint32_t colour = tint ? Tinted(texel, tint) : texel;
        while (i < stop) {
            const int k = std::min(stop - i, chunk + kChunk - i);
            std::fill(spread + (i - chunk), spread + (i - chunk) + k, colour);
            i += k;
            if (i - chunk == kChunk) {
                softblit::BlendRow(row + chunk, spread, kChunk, kWhite);
                chunk = i;
            }
        }
    }
    if (i > chunk) softblit::BlendRow(row + chunk, spread, i - chunk, kWhite);
}

// One span of a textured triangle: texels sampled in runs into a small buffer, then tinted and
// blended. Alpha blending of one tint over the whole span is the row kernel's own sum (the same
// per-pixel formula as below), four pixels at a time.
template <Blend B, Tint T>
void TexturedSpan(uint32_t* row, int n, Span s, const Span& step, const Texture& tex, const uint8_t flat[4]) {
    constexpr int kRun = 128;
    uint32_t texels[kRun];
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    const uint8_t* tint = T == Tint::White ? kWhite : flat;
    if constexpr (B == Blend::Alpha && T != Tint::Varying) {
        if (step.v == 0 && std::abs(step.u) <= 65536 / kMinRun) {
            const uint32_t* texelRow =
                tex.texels + static_cast<ptrdiff_t>(std::clamp(s.v >> 16, 0, tex.height - 1)) * tex.width;
            MagnifiedSpan(row, n, s.u, step.u, texelRow, tex.width - 1, T == Tint::White ? nullptr : tint);
            return;
        }
    }
    for (int done = 0; done < n; done += kRun) {
        const int k = std::min(kRun, n - done);
        SampleSpan(tex, s.u, s.v, step.u, step.v, k, texels);
        s.u += step.u * k, s.v += step.v * k;
        uint32_t* out = row + done;
        if constexpr (B == Blend::Alpha && T != Tint::Varying) {
            softblit::BlendRow(out, texels, k, tint);
        } else {
            for (int i = 0; i < k; ++i) {
                const uint32_t texel = texels[i];
                uint32_t sr = Ch(texel, 16), sg = Ch(texel, 8), sb = Ch(texel, 0), sa = Ch(texel, 24);
                if constexpr (T == Tint::Flat) {
                    sr = Div255(sr * tint[0]), sg = Div255(sg * tint[1]), sb = Div255(sb * tint[2]);
                    sa = Div255(sa * tint[3]);
                } else if constexpr (T == Tint::Varying) {
                    sr = Div255(sr * Channel8(s.r)), sg = Div255(sg * Channel8(s.g)),
                    sb = Div255(sb * Channel8(s.b));
                    sa = Div255(sa * Channel8(s.a));
                    s.r += step.r, s.g += step.g, s.b += step.b, s.a += step.a;
                }
                out[i] =
                    B == Blend::Add ? AddPixel(out[i], sr, sg, sb, sa) : BlendPixel(out[i], sr, sg, sb, sa);
            }
        }
    }
}

}  // namespace

void Coverage::Reset(int rows) {
    for (int y : mUsed)
        if (y < static_cast<int>(mRows.size())) mRows[static_cast<size_t>(y)].clear();
    mUsed.clear();
    if (mRows.size() < static_cast<size_t>(std::max(rows, 0))) mRows.resize(static_cast<size_t>(rows));
}

void UseTexelRuns(bool on) {
    gTexelRuns = on;
}

void Coverage::CopyFrom(const Coverage& other) {
    Reset(static_cast<int>(other.mRows.size()));
    for (int y : other.mUsed) mRows[static_cast<size_t>(y)] = other.mRows[static_cast<size_t>(y)];
    mUsed = other.mUsed;
}

namespace {
Plane MakePlane(const Vertex& a, const Vertex& b, const Vertex& c, float area, float pa, float pb, float pc) {
    Plane p;
    p.dx = ((pb - pa) * (c.y - a.y) - (pc - pa) * (b.y - a.y)) / area;
    p.dy = ((pc - pa) * (b.x - a.x) - (pb - pa) * (c.x - a.x)) / area;
    p.at0 = pa;
    return p;
}

// Colours that change only from row to row: the change along a row stays below a quarter of a
// step over the triangle's width.
bool RowFlat(const Vertex& a, const Vertex& b, const Vertex& c, const Plane& pr, const Plane& pg,
             const Plane& pb, const Plane& pa) {
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    return std::max({std::fabs(pr.dx), std::fabs(pg.dx), std::fabs(pb.dx), std::fabs(pa.dx)}) * width < 0.25f;
}

bool Flat(const Vertex& a, const Vertex& b, const Vertex& c) {
    return a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a &&
           a.a == c.a;
}
}  // namespace

void DrawTriangle(const Target& t, const Vertex& a, const Vertex& b, const Vertex& c, const Texture* tex,
                  Blend blend, Coverage* coverage) {
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f)) return;  // degenerate (or NaN): covers no pixel centre

    // Rows whose centres lie in [top, bottom).
    const Vertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3,
              [](const Vertex* p, const Vertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); });
    const int rowBegin = std::max(t.clipY0, static_cast<int>(std::ceil(v[0]->y - 0.5f)));
    const int rowEnd = std::min(t.clipY1, static_cast<int>(std::ceil(v[2]->y - 0.5f)));
    if (rowBegin >= rowEnd || t.clipX0 >= t.clipX1) return;

    // Interpolation planes of u, v (in texels), and the colour channels.
    auto plane = [&](float pa, float pb, float pc) { return MakePlane(a, b, c, area, pa, pb, pc); };
    const float tw = tex ? static_cast<float>(tex->width) : 0.0f,
                th = tex ? static_cast<float>(tex->height) : 0.0f;
    const Plane pu = plane(a.u * tw, b.u * tw, c.u * tw), pv = plane(a.v * th, b.v * th, c.v * th);
    const Plane pr = plane(a.r, b.r, c.r), pg = plane(a.g, b.g, c.g), pb = plane(a.b, b.b, c.b),
                pa = plane(a.a, b.a, c.a);
    const bool flat = Flat(a, b, c);
    const uint8_t flatColor[4] = {a.r, a.g, a.b, a.a};
    if (flat && a.a == 0) return;  // invisible whatever the blend
    const bool white = flat && a.r == 255 && a.g == 255 && a.b == 255 && a.a == 255;
    const bool opaque = a.a == 255 && b.a == 255 && c.a == 255;
    // Colours that change only from row to row (vertical gradients: skies, bars) fill each row
    // with one colour: the change along a row stays below a quarter of a step.
    const bool rowFlat = !flat && !tex && RowFlat(a, b, c, pr, pg, pb, pa);

    const Edge longEdge = MakeEdge(*v[0], *v[2]), upper = MakeEdge(*v[0], *v[1]),
               lower = MakeEdge(*v[1], *v[2]);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = longEdge.XAt(yc), xb = (yc < v[1]->y ? upper : lower).XAt(yc);
        const int x0 = std::max(t.clipX0, PixelAtOrRight(std::min(xa, xb)));
        const int x1 = std::min(t.clipX1, PixelAtOrRight(std::max(xa, xb)));
        if (x0 >= x1) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        const int n = x1 - x0;
        // Values at the first pixel's centre, and their steps from pixel to pixel.
        const float dxc = static_cast<float>(x0) + 0.5f - a.x, dyc = yc - a.y;
        if (!tex && (flat || rowFlat)) {
            uint8_t rowColor[4] = {flatColor[0], flatColor[1], flatColor[2], flatColor[3]};
            if (rowFlat) {
                auto at = [&](const Plane& p) {
                    return static_cast<uint8_t>(
                        std::clamp(p.at0 + p.dx * dxc + p.dy * dyc + 0.5f, 0.0f, 255.0f));
                };
                rowColor[0] = at(pr), rowColor[1] = at(pg), rowColor[2] = at(pb), rowColor[3] = at(pa);
            }
            const uint32_t argb =
                0xff000000u | (uint32_t{rowColor[0]} << 16) | (uint32_t{rowColor[1]} << 8) | rowColor[2];
            if (blend == Blend::Add && coverage)
                coverage->Uncovered(y, x0, x1,
                                    [&](int x, int k) { softblit::AddFillRow(row + x, k, rowColor); });
            else if (blend == Blend::Add)
                softblit::AddFillRow(row + x0, n, rowColor);
            else if (rowColor[3] == 255 && opaque && coverage)
                coverage->Cover(y, x0, x1, [&](int x, int k) { softblit::FillRow(row + x, k, argb); });
            else if (coverage)
                coverage->Uncovered(y, x0, x1, [&](int x, int k) {
                    if (rowColor[3] == 255)
                        softblit::FillRow(row + x, k, argb);
                    else
                        softblit::BlendFillRow(row + x, k, rowColor);
                });
            else if (rowColor[3] == 255)
                softblit::FillRow(row + x0, n, argb);
            else
                softblit::BlendFillRow(row + x0, n, rowColor);
            continue;
        }
        auto start = [&](const Plane& p) { return Fix(p.at0 + p.dx * dxc + p.dy * dyc); };
        Span s{start(pu), start(pv), start(pr), start(pg), start(pb), start(pa)};
        const Span step{Fix(pu.dx), Fix(pv.dx), Fix(pr.dx), Fix(pg.dx), Fix(pb.dx), Fix(pa.dx)};
        // The values x - x0 pixels on, as ColourSpan steps them: a run that starts past x0
        // (the part of the row not covered) gets the very colours of a whole row's walk.
        auto from = [&](int x) {
            const auto at = [&](int32_t f, int32_t d) {
                return static_cast<int32_t>(static_cast<uint32_t>(f) +
                                            static_cast<uint32_t>(d) * static_cast<uint32_t>(x - x0));
            };
            return Span{s.u, s.v, at(s.r, step.r), at(s.g, step.g), at(s.b, step.b), at(s.a, step.a)};
        };
        if (!tex && opaque && blend == Blend::Alpha) {
            if (!coverage) {
                ColourSpan(s, step, n, true, row + x0);
                continue;
            }
            coverage->Cover(y, x0, x1, [&](int x, int k) { ColourSpan(from(x), step, k, true, row + x); });
            continue;
        }
        if (!tex) {
            // The colours made in runs, then blended or added by the row kernels, whose sums
            // for an untinted source are the ones of BlendPixel and AddPixel.
            auto blendRun = [&](Span at, uint32_t* out, int count) {
                constexpr int kRun = 128;
                uint32_t colours[kRun];
                static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
                for (int done = 0; done < count; done += kRun) {
                    const int k = std::min(kRun, count - done);
                    ColourSpan(at, step, k, false, colours);
                    at.r += step.r * k, at.g += step.g * k, at.b += step.b * k, at.a += step.a * k;
                    if (blend == Blend::Add)
                        softblit::AddRow(out + done, colours, k, kWhite);
                    else
                        softblit::BlendRow(out + done, colours, k, kWhite);
                }
            };
            if (coverage)
                coverage->Uncovered(y, x0, x1, [&](int x, int k) { blendRun(from(x), row + x, k); });
            else
                blendRun(s, row + x0, n);
            continue;
        }
        auto span = [&]<Blend B>() {
            if (white)
                TexturedSpan<B, Tint::White>(row + x0, n, s, step, *tex, flatColor);
            else if (flat)
                TexturedSpan<B, Tint::Flat>(row + x0, n, s, step, *tex, flatColor);
            else
                TexturedSpan<B, Tint::Varying>(row + x0, n, s, step, *tex, flatColor);
        };
        if (blend == Blend::Add)
            span.template operator()<Blend::Add>();
        else
            span.template operator()<Blend::Alpha>();
    }
}

void FlatTriangles::Draw(const Target& t, const Point* pts, const int* idx, size_t indexCount,
                         const uint8_t color[4], Blend blend, Coverage* coverage) {
    if (color[3] == 0 || t.clipX0 >= t.clipX1 || t.clipY0 >= t.clipY1) return;
    // Every triangle DrawTriangle would draw, turned counter-clockwise on screen: then each of its
    // edges going up starts its spans (+1) and each going down ends them (-1). An edge two
    // triangles share is walked once each way and cancels: it would start one span where the
    // other ends, at the very same pixel, because both work its x out from the same two corners.
    mSides.clear();
    for (size_t i = 0; i + 3 <= indexCount; i += 3) {
        const int k[3] = {idx[i], idx[i + 1], idx[i + 2]};
        const Point &a = pts[k[0]], &b = pts[k[1]], &c = pts[k[2]];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (!(std::fabs(area) > 1e-6f)) continue;  // covers no pixel centre, as in DrawTriangle
        // Wholly outside the clip (a stage's stars above the view): it covers no pixel, and an
        // edge it shares with one inside lies outside too, where that one's span is clipped
        // the same with or without it.
        if (std::max({a.y, b.y, c.y}) < static_cast<float>(t.clipY0) - 1.0f ||
            std::min({a.y, b.y, c.y}) > static_cast<float>(t.clipY1) + 1.0f ||
            std::max({a.x, b.x, c.x}) < static_cast<float>(t.clipX0) - 1.0f ||
            std::min({a.x, b.x, c.x}) > static_cast<float>(t.clipX1) + 1.0f)
            continue;
        const int turn = area > 0 ? 1 : -1;
        for (int e = 0; e < 3; ++e) {
            const int from = k[e], to = k[(e + 1) % 3];
            const float dy = pts[to].y - pts[from].y;
            if (dy == 0) continue;  // level: crosses no row
            const auto lo = static_cast<uint32_t>(std::min(from, to)),
                       hi = static_cast<uint32_t>(std::max(from, to));
            mSides.push_back({(uint64_t{lo} << 32) | hi, (dy > 0 ? -1 : 1) * turn});
        }
    }
    std::sort(mSides.begin(), mSides.end(), [](const Side& p, const Side& q) { return p.key < q.key; });
    mOutline.clear();
    for (size_t i = 0; i < mSides.size();) {
        size_t j = i;
        int delta = 0;
        for (; j < mSides.size() && mSides[j].key == mSides[i].key; ++j) delta += mSides[j].delta;
        if (delta != 0) {
            const Point& p = pts[mSides[i].key >> 32];
            const Point& q = pts[mSides[i].key & 0xffffffffu];
            // The same edge, and the same rows, as MakeEdge and DrawTriangle give.
            const bool pFirst = p.y < q.y || (p.y == q.y && p.x <= q.x);
            const Point& top = pFirst ? p : q;
            const Point& bottom = pFirst ? q : p;
            const int rowBegin = std::max(t.clipY0, static_cast<int>(std::ceil(top.y - 0.5f)));
            const int rowEnd = std::min(t.clipY1, static_cast<int>(std::ceil(bottom.y - 0.5f)));
            if (rowBegin < rowEnd)
                mOutline.push_back(
                    {top.x, top.y, (bottom.x - top.x) / (bottom.y - top.y), rowBegin, rowEnd, delta});
        }
        i = j;
    }
    if (mOutline.empty()) return;
    std::sort(mOutline.begin(), mOutline.end(),
              [](const Outline& p, const Outline& q) { return p.rowBegin < q.rowBegin; });

    const bool opaque = color[3] == 255 && blend == Blend::Alpha;
    const uint32_t argb = 0xff000000u | (uint32_t{color[0]} << 16) | (uint32_t{color[1]} << 8) | color[2];
    auto fill = [&](uint32_t* row, int n) {
        if (blend == Blend::Add)
            softblit::AddFillRow(row, n, color);
        else if (opaque)
            softblit::FillRow(row, n, argb);
        else
            softblit::BlendFillRow(row, n, color);
    };
    mActive.clear();
    size_t next = 0;
    for (int y = mOutline.front().rowBegin; y < t.clipY1 && (next < mOutline.size() || !mActive.empty());
         ++y) {
        while (next < mOutline.size() && mOutline[next].rowBegin <= y)
            mActive.push_back(static_cast<int>(next++));
        std::erase_if(mActive, [&](int e) { return mOutline[e].rowEnd <= y; });
        if (mActive.empty()) {
            if (next < mOutline.size()) y = mOutline[next].rowBegin - 1;
            continue;
        }
        const float yc = static_cast<float>(y) + 0.5f;
        mRow.clear();
        for (int e : mActive) {
            const Outline& o = mOutline[e];
            const int x = std::clamp(PixelAtOrRight(o.x0 + (yc - o.y0) * o.dxdy), t.clipX0, t.clipX1);
            mRow.push_back({x, o.delta, e});
        }
        // Insertion sort: the active edges are kept in the order of the row before, which the
        // crossings of this row nearly keep, so a jagged outline's many crossings cost little.
        for (size_t i = 1; i < mRow.size(); ++i)
            for (size_t j = i; j > 0 && mRow[j].x < mRow[j - 1].x; --j) std::swap(mRow[j], mRow[j - 1]);
        for (size_t i = 0; i < mRow.size(); ++i) mActive[i] = mRow[i].edge;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        int cover = 0;  // how many triangles cover the pixels from here to the next crossing
        for (size_t i = 0; i + 1 < mRow.size(); ++i) {
            cover += mRow[i].delta;
            const int x0 = mRow[i].x, n = mRow[i + 1].x - x0;
            if (n <= 0 || cover <= 0) continue;
            if (opaque && coverage)
                coverage->Cover(y, x0, x0 + n, [&](int x, int k) { softblit::FillRow(row + x, k, argb); });
            else if (coverage)
                coverage->Uncovered(y, x0, x0 + n, [&](int x, int k) {
                    for (int c = 0; c < (opaque ? 1 : cover); ++c) fill(row + x, k);
                });
            else
                for (int k = 0; k < (opaque ? 1 : cover); ++k) fill(row + x0, n);
        }
    }
}

void MagnifiedRect::Draw(const Target& t, const Area& r, const Texture& tex, const uint8_t tint[4]) {
    const int x0 = std::max(t.clipX0, PixelAtOrRight(r.left)),
              x1 = std::min(t.clipX1, PixelAtOrRight(r.right));
    const int y0 = std::max(t.clipY0, PixelAtOrRight(r.top)),
              y1 = std::min(t.clipY1, PixelAtOrRight(r.bottom));
    if (x0 >= x1 || y0 >= y1 || tint[3] == 0 || tex.width <= 0 || tex.height <= 0) return;
    // The texel column of every pixel along a row (the same on every row), in runs.
    mRuns.clear();
    const int32_t uStart = Fix(r.u0 + (static_cast<float>(x0) + 0.5f - r.left) * r.du), uStep = Fix(r.du);
    for (int x = x0; x < x1; ++x) {
        const int column = std::clamp(static_cast<int>((int64_t{uStart} + int64_t{uStep} * (x - x0)) >> 16),
                                      0, tex.width - 1);
        if (!mRuns.empty() && mRuns.back().column == column)
            ++mRuns.back().n;
        else
            mRuns.push_back({x, 1, column});
    }
    // Each texel row is tinted and spread over the rectangle's width once; the pixel rows it
    // covers are then one untinted blend each (the same sums as blending each run of one
    // texel), rather than a short blend per texel.
    mColours.resize(static_cast<size_t>(x1 - x0));
    const bool white = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    int shownRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int texelRow =
            std::clamp(static_cast<int>(std::floor(r.v0 + (static_cast<float>(y) + 0.5f - r.top) * r.dv)), 0,
                       tex.height - 1);
        if (texelRow != shownRow) {
            const uint32_t* texels = tex.texels + static_cast<ptrdiff_t>(texelRow) * tex.width;
            uint32_t* out = mColours.data();
            for (const Run& run : mRuns) {
                const uint32_t c = white ? texels[run.column] : Tinted(texels[run.column], tint);
                std::fill(out, out + run.n, c);
                out += run.n;
            }
            shownRow = texelRow;
        }
        softblit::BlendRow(t.pixels + static_cast<ptrdiff_t>(y) * t.stride + x0, mColours.data(), x1 - x0, kWhite);
    }
}

}  // namespace engine::softraster
