#pragma once
// Row kernels for the software renderer's fast path: tinted copies of ARGB8888 pixels onto a
// 32-bit ARGB/XRGB frame. Every channel is a byte; the tint multiplies the source per channel
// (255 leaves it as it is). Results are within one step of the exact real-number formula.
// On x86-64 four pixels go at a time with SSE2; elsewhere a scalar loop does the same sums.
#include <cstdint>

namespace engine::softblit {

/// dst.rgb += src.rgb * src.a * tint.rgb * tint.a / 255^3, saturating at 255; dst.a unchanged.
/// Adding is order-independent, so additive copies may be drawn in any order.
void AddRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]);

/// Alpha blending of the tinted source: with s = src * tint / 255 per channel,
/// dst.rgb = s.rgb * s.a / 255 + dst.rgb * (255 - s.a) / 255 and dst.a = s.a + dst.a * (255 - s.a) / 255.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, const uint8_t tint[4]);

}  // namespace engine::softblit
