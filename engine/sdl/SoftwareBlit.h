#pragma once
// Row kernels for the software renderer: tinted copies of ARGB8888 pixels and fills of one
// colour onto a 32-bit ARGB/XRGB frame. Every channel is a byte; the tint multiplies the source per channel
// (255 leaves it as it is). Results are within one step of the exact real-number formula.
// On x86-64 four pixels go at a time with SSE2 (eight with AVX2 in the busiest kernels, where
// the processor has it); elsewhere a scalar loop does the same sums.
#include <cstdint>

namespace engine::softblit {

/// x / 255 rounded to nearest, exact for 0 <= x <= 65025 (a product of two bytes).
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// The byte of pixel p at bit shift (0 blue, 8 green, 16 red, 24 alpha).
inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xffu; }

/// dst.rgb += src.rgb * src.a * tint.rgb * tint.a / 255^3, saturating at 255; dst.a unchanged.
/// Adding is order-independent, so additive copies may be drawn in any order.
void AddRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]);

/// Alpha blending of the tinted source: with s = src * tint / 255 per channel,
/// dst.rgb = s.rgb * s.a / 255 + dst.rgb * (255 - s.a) / 255 and dst.a = s.a + dst.a * (255 - s.a) / 255.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]);

/// BlendRow of count copies of one source pixel that is already tinted (a tint of white): what
/// a texel magnified over a run of pixels gives, without working the source out per pixel.
void BlendPixelRow(uint32_t* dst, int count, uint32_t src);

/// Copies opaque pixels tinted by tint.rgb (tint.a is taken as 255): what BlendRow gives for a
/// source whose alpha is 255 everywhere, without reading the destination.
void CopyRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]);

/// Fills with one colour (an opaque fill: the destination is not read).
void FillRow(uint32_t* dst, int count, uint32_t argb);

/// A translucent fill of colour c = (r, g, b, a) with SDL's own blended-fill sums, so that a
/// frame looks the same whichever of the two drew it: with a' = 255 - a and / rounding down,
/// dst.rgb = dst.rgb * a' / 255 + c.rgb * a / 255 and dst.a = dst.a * a' / 255 + a.
void BlendFillRow(uint32_t* dst, int count, const uint8_t c[4]);

/// dst.rgb += c.rgb * c.a / 255, saturating at 255; dst.a unchanged.
void AddFillRow(uint32_t* dst, int count, const uint8_t c[4]);

/// Whether BlendRow, BlendPixelRow and BlendFillRow do eight pixels at a time with AVX2 where
/// the processor has it (on by default there). The sums are the same either way; off is for
/// comparing the two.
void UseWideKernels(bool on);
bool WideKernels();

}  // namespace engine::softblit
