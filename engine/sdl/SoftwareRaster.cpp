#include "engine/sdl/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/sdl/SoftwareBlit.h"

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
void SampleSpan(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out) {
    const int maxU = tex.width - 1, maxV = tex.height - 1;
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

enum class Tint { White, Flat, Varying };

// One span of a textured triangle: texels sampled in runs into a small buffer, then tinted and
// blended. Alpha blending of one tint over the whole span is the row kernel's own sum (the same
// per-pixel formula as below), four pixels at a time.
template <Blend B, Tint T>
void TexturedSpan(uint32_t* row, int n, Span s, const Span& step, const Texture& tex, const uint8_t flat[4]) {
    constexpr int kRun = 128;
    uint32_t texels[kRun];
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    const uint8_t* tint = T == Tint::White ? kWhite : flat;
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

void DrawTriangle(const Target& t, const Vertex& a, const Vertex& b, const Vertex& c, const Texture* tex,
                  Blend blend) {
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
    auto plane = [&](float pa, float pb, float pc) {
        Plane p;
        p.dx = ((pb - pa) * (c.y - a.y) - (pc - pa) * (b.y - a.y)) / area;
        p.dy = ((pc - pa) * (b.x - a.x) - (pb - pa) * (c.x - a.x)) / area;
        p.at0 = pa;
        return p;
    };
    const float tw = tex ? static_cast<float>(tex->width) : 0.0f,
                th = tex ? static_cast<float>(tex->height) : 0.0f;
    const Plane pu = plane(a.u * tw, b.u * tw, c.u * tw), pv = plane(a.v * th, b.v * th, c.v * th);
    const Plane pr = plane(a.r, b.r, c.r), pg = plane(a.g, b.g, c.g), pb = plane(a.b, b.b, c.b),
                pa = plane(a.a, b.a, c.a);
    const bool flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                      a.a == b.a && a.a == c.a;
    const uint8_t flatColor[4] = {a.r, a.g, a.b, a.a};
    if (flat && a.a == 0) return;  // invisible whatever the blend
    const bool white = flat && a.r == 255 && a.g == 255 && a.b == 255 && a.a == 255;
    const bool opaque = a.a == 255 && b.a == 255 && c.a == 255;
    // Colours that change only from row to row (vertical gradients: skies, bars) fill each row
    // with one colour: the change along a row stays below a quarter of a step.
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const bool rowFlat =
        !flat && !tex &&
        std::max({std::fabs(pr.dx), std::fabs(pg.dx), std::fabs(pb.dx), std::fabs(pa.dx)}) * width < 0.25f;

    const Edge longEdge = MakeEdge(*v[0], *v[2]), upper = MakeEdge(*v[0], *v[1]),
               lower = MakeEdge(*v[1], *v[2]);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = longEdge.XAt(yc), xb = (yc < v[1]->y ? upper : lower).XAt(yc);
        const int x0 = std::max(t.clipX0, static_cast<int>(std::ceil(std::min(xa, xb) - 0.5f)));
        const int x1 = std::min(t.clipX1, static_cast<int>(std::ceil(std::max(xa, xb) - 0.5f)));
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
            if (blend == Blend::Add)
                softblit::AddFillRow(row + x0, n, rowColor);
            else if (rowColor[3] == 255)
                softblit::FillRow(row + x0, n, argb);
            else
                softblit::BlendFillRow(row + x0, n, rowColor);
            continue;
        }
        auto start = [&](const Plane& p) { return Fix(p.at0 + p.dx * dxc + p.dy * dyc); };
        Span s{start(pu), start(pv), start(pr), start(pg), start(pb), start(pa)};
        const Span step{Fix(pu.dx), Fix(pv.dx), Fix(pr.dx), Fix(pg.dx), Fix(pb.dx), Fix(pa.dx)};
        if (!tex && opaque && blend == Blend::Alpha) {
            for (int x = x0; x < x1; ++x) {
                row[x] = 0xff000000u | (Channel8(s.r) << 16) | (Channel8(s.g) << 8) | Channel8(s.b);
                s.r += step.r, s.g += step.g, s.b += step.b;
            }
            continue;
        }
        if (!tex) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t sr = Channel8(s.r), sg = Channel8(s.g), sb = Channel8(s.b), sa = Channel8(s.a);
                row[x] = blend == Blend::Add ? AddPixel(row[x], sr, sg, sb, sa)
                                             : BlendPixel(row[x], sr, sg, sb, sa);
                s.r += step.r, s.g += step.g, s.b += step.b, s.a += step.a;
            }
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

}  // namespace engine::softraster
