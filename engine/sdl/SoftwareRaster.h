#pragma once
// The software renderer's triangle rasteriser: coloured, optionally textured triangles, alpha
// blended or added, straight into a 32-bit ARGB/XRGB frame.
//
// A pixel is covered when its centre lies inside the triangle; a centre exactly on an edge
// belongs to the triangle on its right (or below it), so triangles sharing an edge (the two
// halves of a quad, the slices of a fan) cover every pixel once, with no gap and no seam.
// Colours and texture coordinates are interpolated linearly over the triangle; the texel is
// the nearest one to the pixel centre, as on the upright-copy path. A triangle of one colour
// without texture is filled with the row kernels of SoftwareBlit.
#include <cstdint>

namespace engine::softraster {

/// The frame drawn into, and the rectangle drawing is limited to (x0 <= x < x1, y0 <= y < y1).
struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;  ///< pixels from one row to the next
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

/// ARGB8888 texels, row by row.
struct Texture {
    const uint32_t* texels = nullptr;
    int width = 0, height = 0;
};

/// A corner in frame pixels; u, v in 0..1 over the texture; colour channels 0..255.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

enum class Blend { Alpha, Add };

/// Draws one triangle (any winding). texture may be null (vertex colours only).
void DrawTriangle(const Target& target, const Vertex& a, const Vertex& b, const Vertex& c,
                  const Texture* texture, Blend blend);

}  // namespace engine::softraster
