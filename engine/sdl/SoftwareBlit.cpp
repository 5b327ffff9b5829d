/*
 * Writes rows of 32-bit ARGB pixels into a destination buffer: blended, added, copied or filled,
 * with tints and fill colours given as red, green, blue, alpha bytes. Where a row function has
 * vector forms, they run first and a plain loop finishes, while one index carries how far along
 * the row the work has come. The blending rows try AVX2 in eights, then SSE2 in fours, then single
 * pixels. These steps must use matching sums and rounding, or a seam would show where one hands
 * over to the next. The flag gWide is the state the calls share, and it decides whether the AVX2
 * step runs.
 */
#include "engine/sdl/SoftwareBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace engine::softblit {

namespace {

// Adds one texel to d, keeping d's alpha. The tint in t is in blue, green, red order and already
// holds its own alpha. Texel alpha is divided out before the tint is applied, the same two
// roundings as in AddRow's vector loop. With s 200, a 128 and t 255 the share is 100, so a d of
// 180 reaches 280 and is held at 255.
inline uint32_t AddPixel(uint32_t d, uint32_t s, const uint32_t t[3]) {
    const uint32_t a = s >> 24;
    uint32_t out = d & 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const int shift = c * 8;  // blue, green, red
        // The clamp has to come before the shift, since a sum above 255 would carry into the next
        // channel.
        uint32_t v = Channel(d, shift) + Div255(Div255(Channel(s, shift) * a) * t[c]);
        out |= (v > 255u ? 255u : v) << shift;
    }
    return out;
}

// Tints the texel first, then lays it over d with a single rounding of the whole sum. A tinted
// blue of 200 at alpha 128 over 100 gives (25600 + 12700) / 255, which is 150. The weights sa and
// inv add up to 255, so no channel can pass 255 and the packing needs no clamp.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, const uint8_t tint[4]) {
    const uint32_t sb = Div255(Channel(s, 0) * tint[2]), sg = Div255(Channel(s, 8) * tint[1]);
    const uint32_t sr = Div255(Channel(s, 16) * tint[0]), sa = Div255(Channel(s, 24) * tint[3]);
    if (sa == 0) return d;
    const uint32_t inv = 255u - sa;
    const uint32_t b = Div255(sb * sa + Channel(d, 0) * inv);
    const uint32_t g = Div255(sg * sa + Channel(d, 8) * inv);
    const uint32_t r = Div255(sr * sa + Channel(d, 16) * inv);
    const uint32_t a = sa + Div255(Channel(d, 24) * inv);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Divides eight unsigned lanes by 255, rounding to nearest: 127 gives 0 and 128 gives 1. Lanes may
// go up to 65025 (255 * 255); the two additions then reach 65407, still inside 16 bits.
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied to its four lanes (two pixels of 16-bit lanes).
inline __m128i AlphaOf(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// True when four pixels all have alpha 0, whatever their colour bits. The compare fills a matching
// pixel's four bytes with ones, so four matches set all 16 mask bits.
inline bool AllTransparent(__m128i s) {
    const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff;
}

inline bool AllOpaque(__m128i s) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, mask), mask)) == 0xffff;
}
#endif

// AVX2 forms of the busiest kernels, eight pixels at a time with the very same sums (the
// 128-bit steps work within each half of a 256-bit register, so they carry over lane for
// lane). Each returns how many pixels it did (a multiple of eight); the caller does the rest.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OBOL_WIDE_KERNELS 1
// Lets a single function use AVX2 while the rest of the file is built for the ordinary target.
// Such a function may run only after the processor has been checked, which is what gWide stands
// for. The lambdas inside carry the mark too, because each is a function of its own.
#define OBOL_AVX2 __attribute__((target("avx2")))

// Set at start-up from the processor and changed by UseWideKernels. The row functions test it on
// each call before entering an AVX2 kernel.
bool gWide = __builtin_cpu_supports("avx2");

OBOL_AVX2 inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

OBOL_AVX2 inline __m256i AlphaOf16(__m256i px) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

// Eight-pixel form of AllTransparent. The mask now has 32 bits, so all of them set reads as -1 in
// an int.
OBOL_AVX2 inline bool AllTransparent8(__m256i s) {
    const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1;
}

OBOL_AVX2 inline bool AllOpaque8(__m256i s) {
    const __m256i mask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, mask), mask)) == -1;
}

// Untinted is a template parameter so that a white tint's product, which gives the source
// back exactly, is left out of the loop rather than tested in it.
template <bool Untinted>
OBOL_AVX2 int BlendRowWideWith(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]) {
    const __m256i zero = _mm256_setzero_si256();
    // The set intrinsic takes the highest lane first, so from the lowest lane up this reads blue,
    // green, red, alpha, the order of the widened pixel bytes.
    const __m256i tv =
        _mm256_set_epi16(tint[3], tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2], tint[3],
                         tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2]);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    // Blends pixels widened to 16-bit lanes, as BlendPixel does. The colour sum s * a + d * inv is
    // at most 65025, so it fits a lane and the low half of each product is exact. Alpha needs
    // another sum, s + d * inv / 255, so both are worked out for every lane and alphaLanes picks
    // the one that applies.
    auto blend = [&](__m256i s, __m256i d) OBOL_AVX2 {
        if constexpr (!Untinted) s = Div255x16(_mm256_mullo_epi16(s, tv));
        const __m256i a = AlphaOf16(s), inv = _mm256_sub_epi16(full, a);
        const __m256i keep = Div255x16(_mm256_mullo_epi16(d, inv));
        const __m256i rgb = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, inv)));
        const __m256i alpha = _mm256_add_epi16(s, keep);
        return _mm256_or_si256(_mm256_and_si256(alphaLanes, alpha), _mm256_andnot_si256(alphaLanes, rgb));
    };
    const bool opaqueTint = tint[3] == 255;
    // Agrees with the template parameter, because BlendRowWide picks the Untinted form by this
    // same test.
    const bool untinted = opaqueTint && tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        // Alpha 0 stays 0 under any tint, so the destination would come out unchanged and is
        // neither read nor written.
        if (AllTransparent8(s)) continue;
        auto* out = reinterpret_cast<__m256i*>(dst + x);
        if (opaqueTint && AllOpaque8(s)) {
            if (untinted) {
                _mm256_storeu_si256(out, s);
            } else {
                const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tv));
                const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tv));
                _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
            }
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        // Unpacking works within each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2,
        // 3, 6, 7. The pack below works by halves as well and puts them back in order.
        const __m256i lo = blend(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = blend(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
    }
    return x;
}

OBOL_AVX2 int BlendRowWide(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]) {
    if (tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255)
        return BlendRowWideWith<true>(dst, src, count, tint);
    return BlendRowWideWith<false>(dst, src, count, tint);
}

// Four 16-bit lanes (one pixel's blue, green, red, alpha) four times over.
OBOL_AVX2 inline __m256i Lanes(const uint16_t v[4]) {
    return _mm256_set_epi16(v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0], v[3],
                            v[2], v[1], v[0]);
}

// inv and add as BlendFillRow and BlendPixelRow make them; round: the division rounds to
// nearest (BlendPixelRow) or down (BlendFillRow, SDL's own sums).
OBOL_AVX2 int BlendConstantWide(uint32_t* dst, int count, uint32_t inv, const uint16_t add[4],
                                const uint16_t share[4], bool round) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i invv = _mm256_set1_epi16(static_cast<short>(inv));
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i addv = Lanes(add), sharev = Lanes(share);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + x);
        const __m256i d = _mm256_loadu_si256(out);
        auto blend = [&](__m256i h) OBOL_AVX2 {
            // Each lane becomes (h * inv + share) / 255 + add. What has to be rounded together
            // with the destination goes into share, and what is already a finished byte goes into
            // add. Callers keep the sum before the division at 65025 or less, so it does not wrap.
            const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(h, invv), sharev);
            // The second form rounds down: 254 gives 255 >> 8, which is 0, and 255 gives 256 >> 8,
            // which is 1.
            const __m256i q =
                round ? Div255x16(v)
                      : _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)),
                                          8);
            return _mm256_add_epi16(q, addv);
        };
        _mm256_storeu_si256(out, _mm256_packus_epi16(blend(_mm256_unpacklo_epi8(d, zero)),
                                                     blend(_mm256_unpackhi_epi8(d, zero))));
    }
    return x;
}
#endif

}  // namespace

void UseWideKernels(bool on) {
#if defined(OBOL_WIDE_KERNELS)
    // Asking for the wide kernels on a processor without AVX2 leaves them off, so WideKernels
    // reports what is in force rather than what was asked for.
    gWide = on && __builtin_cpu_supports("avx2");
#else
    (void)on;
#endif
}

bool WideKernels() {
#if defined(OBOL_WIDE_KERNELS)
    return gWide;
#else
    return false;
#endif
}

// Adds a tinted row onto dst, each texel weighted by its alpha, and leaves dst's alpha alone.
// There is no AVX2 step here: SSE2 does groups of four and AddPixel the rest.
void AddRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]) {
    // tint.rgb * tint.a / 255, in blue, green, red order like the pixels' bytes.
    const uint32_t t[3] = {Div255(uint32_t{tint[2]} * tint[3]), Div255(uint32_t{tint[1]} * tint[3]),
                           Div255(uint32_t{tint[0]} * tint[3])};
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The zero in the alpha lane wipes out the alpha product, so the addition below leaves the
    // destination's alpha as it was.
    const __m128i tv =
        _mm_set_epi16(0, static_cast<short>(t[2]), static_cast<short>(t[1]), static_cast<short>(t[0]), 0,
                      static_cast<short>(t[2]), static_cast<short>(t[1]), static_cast<short>(t[0]));
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (AllTransparent(s)) continue;
        __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
        lo = Div255x8(_mm_mullo_epi16(Div255x8(_mm_mullo_epi16(lo, AlphaOf(lo))), tv));
        hi = Div255x8(_mm_mullo_epi16(Div255x8(_mm_mullo_epi16(hi, AlphaOf(hi))), tv));
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        // The saturating byte addition stops at 255, which matches the clamp in AddPixel.
        _mm_storeu_si128(out, _mm_adds_epu8(_mm_loadu_si128(out), _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; x < count; ++x) dst[x] = AddPixel(dst[x], src[x], t);
}

// Blends a tinted row over dst. A row of 15 pixels with AVX2 on is done as 8, then 4, then 3
// single ones; x is never reset between the steps. Loads and stores are the unaligned kind, so a
// row may start at any pixel.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]) {
    int x = 0;
#if defined(OBOL_WIDE_KERNELS)
    if (gWide && count >= 8) x = BlendRowWide(dst, src, count, tint);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tv = _mm_set_epi16(tint[3], tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2]);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Same sums as BlendPixel, two pixels per call. The tint is multiplied in even when it is
    // white, which changes nothing in the result.
    auto blend = [&](__m128i s, __m128i d) {
        s = Div255x8(_mm_mullo_epi16(s, tv));
        const __m128i a = AlphaOf(s), inv = _mm_sub_epi16(full, a);
        const __m128i keep = Div255x8(_mm_mullo_epi16(d, inv));
        const __m128i rgb = Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inv)));
        const __m128i alpha = _mm_add_epi16(s, keep);
        return _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, rgb));
    };
    // Opaque pixels under an opaque tint come out as the tinted source (the sums give exactly
    // that), without reading the destination; untinted ones as they are.
    const bool opaqueTint = tint[3] == 255;
    const bool untinted = opaqueTint && tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (AllTransparent(s)) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        if (opaqueTint && AllOpaque(s)) {
            if (untinted) {
                _mm_storeu_si128(out, s);
            } else {
                const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tv));
                const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tv));
                _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
            }
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) dst[x] = BlendPixel(dst[x], src[x], tint);
}

// Lays one ARGB colour over a row, giving what BlendPixel gives with a white tint. Alpha 0 or an
// empty row writes nothing, and alpha 255 is a plain fill, so the code after these exits sees
// alpha from 1 to 254.
void BlendPixelRow(uint32_t* dst, int count, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 0 || count <= 0) return;
    if (sa == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int x = 0;
#if defined(OBOL_WIDE_KERNELS)
    if (gWide && count >= 8) {
        // Each product is at most 255 * 254 = 64770, so it fits 16 unsigned bits. The alpha entry
        // is zero because alpha is added whole, after the division.
        const uint16_t share[4] = {static_cast<uint16_t>(Channel(src, 0) * sa),
                                   static_cast<uint16_t>(Channel(src, 8) * sa),
                                   static_cast<uint16_t>(Channel(src, 16) * sa), 0};
        const uint16_t add[4] = {0, 0, 0, static_cast<uint16_t>(sa)};
        x = BlendConstantWide(dst, count, 255u - sa, add, share, true);
    }
#endif
#if defined(__SSE2__)
    // With the source fixed, dst.rgb = (d * inv + s * a) / 255 and dst.a = d.a * inv / 255 + a:
    // the source's share is one constant in the rgb lanes, and a is added after the division.
    const uint32_t inv = 255u - sa;
    // Products above 32767 turn negative as shorts, but the bits stay the same: 40000 is held as
    // -25536. The lane additions and the logical shifts in Div255x8 treat them as unsigned again.
    const auto sb = static_cast<short>(Channel(src, 0) * sa), sg = static_cast<short>(Channel(src, 8) * sa),
               sr = static_cast<short>(Channel(src, 16) * sa);
    const __m128i zero = _mm_setzero_si128();
    const __m128i invv = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i share = _mm_set_epi16(0, sr, sg, sb, 0, sr, sg, sb);
    const __m128i alpha = _mm_set_epi16(static_cast<short>(sa), 0, 0, 0, static_cast<short>(sa), 0, 0, 0);
    auto blend = [&](__m128i d) {
        return _mm_add_epi16(Div255x8(_mm_add_epi16(_mm_mullo_epi16(d, invv), share)), alpha);
    };
    for (; x + 4 <= count; x += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(out);
        _mm_storeu_si128(
            out, _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)), blend(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    for (; x < count; ++x) dst[x] = BlendPixel(dst[x], src, kWhite);
}

// Writes texels over dst without reading it, and ignores the tint's alpha. A white tint copies the
// source alpha along, while any other tint writes alpha 255, so the two branches agree for texels
// that are opaque. The rows must not overlap, as memcpy requires.
void CopyRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]) {
    if (tint[0] == 255 && tint[1] == 255 && tint[2] == 255) {
        std::memcpy(dst, src, static_cast<size_t>(count) * 4);
        return;
    }
    const uint32_t tb = tint[2], tg = tint[1], tr = tint[0];
    for (int x = 0; x < count; ++x) {
        const uint32_t s = src[x];
        dst[x] = 0xff000000u | (Div255(Channel(s, 16) * tr) << 16) | (Div255(Channel(s, 8) * tg) << 8) |
                 Div255(Channel(s, 0) * tb);
    }
}

void FillRow(uint32_t* dst, int count, uint32_t argb) {
    std::fill(dst, dst + count, argb);
}

// Lays one colour over a row, rounding the source and destination shares down separately, unlike
// BlendPixelRow. Red 200 at alpha 128 over 100 gives 100 + 49 = 149 here and 150 there, so the two
// are not interchangeable. Alpha 0 and 255 need no special case: the sums give back the
// destination or the colour.
void BlendFillRow(uint32_t* dst, int count, const uint8_t c[4]) {
    const uint32_t a = c[3], inv = 255u - a;
    // The source side is the same for every pixel: c * a / 255, rounded down.
    const uint32_t sb = c[2] * a / 255u, sg = c[1] * a / 255u, sr = c[0] * a / 255u;
    int x = 0;
#if defined(OBOL_WIDE_KERNELS)
    if (gWide && count >= 8) {
        const uint16_t add[4] = {static_cast<uint16_t>(sb), static_cast<uint16_t>(sg),
                                 static_cast<uint16_t>(sr), static_cast<uint16_t>(a)};
        // Nothing joins the destination's product before the division, since the source's share
        // has already been divided and goes in through add.
        const uint16_t none[4] = {0, 0, 0, 0};
        x = BlendConstantWide(dst, count, inv, add, none, false);
    }
#endif
#if defined(__SSE2__)
    // (d * inv) / 255 rounded down, exactly, for d * inv <= 65025: (v + 1 + (v >> 8)) >> 8.
    const __m128i zero = _mm_setzero_si128();
    const __m128i invv = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(sr), static_cast<short>(sg),
                                      static_cast<short>(sb), static_cast<short>(a), static_cast<short>(sr),
                                      static_cast<short>(sg), static_cast<short>(sb));
    auto blend = [&](__m128i d) {
        const __m128i v = _mm_mullo_epi16(d, invv);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        return _mm_add_epi16(q, add);
    };
    for (; x + 4 <= count; x += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t d = dst[x];
        // The destination's part is at most inv and the source's at most a, and these add up to
        // 255, so no channel spills into its neighbour when shifted into place.
        dst[x] = ((Channel(d, 24) * inv / 255u + a) << 24) | ((Channel(d, 16) * inv / 255u + sr) << 16) |
                 ((Channel(d, 8) * inv / 255u + sg) << 8) | (Channel(d, 0) * inv / 255u + sb);
    }
}

// Adds one colour, scaled by its alpha, to every pixel of the row. The top byte of add stays zero,
// so the vector addition keeps the destination's alpha, as the plain loop does by copying it.
void AddFillRow(uint32_t* dst, int count, const uint8_t c[4]) {
    const uint32_t a = c[3];
    const uint32_t add = (Div255(c[0] * a) << 16) | (Div255(c[1] * a) << 8) | Div255(c[2] * a);
    int x = 0;
#if defined(__SSE2__)
    const __m128i addv = _mm_set1_epi32(static_cast<int>(add));
    for (; x + 4 <= count; x += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(out, _mm_adds_epu8(_mm_loadu_si128(out), addv));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t d = dst[x];
        uint32_t out = d & 0xff000000u;
        // Stops before shift 24, so alpha is not summed. Each channel is held at 255, like the
        // saturating addition above.
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t v = Channel(d, shift) + Channel(add, shift);
            out |= (v > 255u ? 255u : v) << shift;
        }
        dst[x] = out;
    }
}

}  // namespace engine::softblit
