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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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

/// The pixels of each row that opaque drawing has already covered, for drawing opaque shapes
/// front to back: a pixel is written by the first shape that reaches it (the one in front) and
/// never again. Keeps its buffers between frames.
class Coverage {
  public:
    /// Every row of a frame rows high uncovered.
    void Reset(int rows);
    /// Calls fill(x, n) for each run of pixels of [x0, x1) on row y not covered yet, left to
    /// right, then covers [x0, x1).
    template <class Fill>
    void Cover(int y, int x0, int x1, Fill&& fill);
    /// Calls fill(x, n) for each run of pixels of [x0, x1) on row y not covered, left to right,
    /// and covers nothing: what a see-through shape under opaque ones in front of it shows.
    template <class Fill>
    void Uncovered(int y, int x0, int x1, Fill&& fill) const;
    /// Becomes a copy of other (its buffers kept: no allocation once they have grown).
    void CopyFrom(const Coverage& other);

  private:
    struct Span {
        int x0, x1;
    };
    std::vector<std::vector<Span>> mRows;  // per row: covered spans, sorted, apart
    std::vector<int> mUsed;                // rows covered anything since Reset
};

/// Draws one triangle (any winding). texture may be null (vertex colours only). With coverage,
/// an untextured triangle writes only the pixels not yet covered; an opaque one (its corners'
/// alpha 255, alpha blended) also covers its own, any other covers nothing. A textured triangle
/// ignores coverage.
void DrawTriangle(const Target& target, const Vertex& a, const Vertex& b, const Vertex& c,
                  const Texture* texture, Blend blend, Coverage* coverage = nullptr);

/// Whether a texture magnified four times or more both ways (under a turned view) is sampled a
/// run of pixels on one texel at a time (on by default) or pixel by pixel; the texels are the
/// same either way, off is for comparing the two.
void UseTexelRuns(bool on);

/// A corner's place in frame pixels.
struct Point {
    float x, y;
};

/// Many triangles of one colour at once, such as a disc cut into a fan of slivers or a jagged
/// ridge cut into ears. The pixels are those DrawTriangle gives for each triangle in turn (a
/// pixel two of them cover is blended twice); only the cost differs. Edges that two of the
/// triangles share, walked in opposite directions, cancel out, so what is scanned row by row is
/// the outline of the covered area: each row costs about what the outline crossing it does,
/// however thin the triangles are. Keeps its buffers from call to call (no allocation once
/// they have grown).
class FlatTriangles {
  public:
    /// Triangles (indices, three per triangle, into points) filled with colour (r, g, b, a).
    /// With coverage, only the pixels not yet covered are written; an opaque colour also covers
    /// its own, a see-through one covers nothing.
    void Draw(const Target& target, const Point* points, const int* indices, size_t indexCount,
              const uint8_t color[4], Blend blend, Coverage* coverage = nullptr);

  private:
    struct Side {  // one directed edge of one triangle: +1 starts a span, -1 ends one
        uint64_t key;
        int delta;
    };
    struct Outline {  // an edge left once the shared ones cancelled
        float x0, y0, dxdy;
        int rowBegin, rowEnd;
        int delta;
    };
    struct Crossing {
        int x, delta;
        int edge;  // in mOutline
    };
    std::vector<Side> mSides;
    std::vector<Outline> mOutline;
    std::vector<int> mActive;
    std::vector<Crossing> mRow;
};

/// An upright rectangle showing a texture magnified across (at least a few pixels a texel, such
/// as a band of mist stretched over the window), tinted by one colour and alpha blended. The
/// pixel at (x, y) shows the texel nearest its centre, (u0 + (x + 0.5 - left) * du,
/// v0 + (y + 0.5 - top) * dv) in texels, clamped into the texture. The texel columns are worked
/// out once for the rectangle, and each texel row is tinted and spread over the rectangle's
/// width once; every pixel row it covers is then a single row blend. Keeps its buffers between
/// calls.
class MagnifiedRect {
  public:
    struct Area {
        float left, top, right, bottom;  ///< pixels
        float u0, v0, du, dv;            ///< texels at (left, top), and per pixel
    };
    void Draw(const Target& target, const Area& area, const Texture& texture, const uint8_t tint[4]);

  private:
    struct Run {
        int x, n, column;
    };
    std::vector<Run> mRuns;
    std::vector<uint32_t> mColours;  // the current texel row, tinted and spread over the width
};

template <class Fill>
void Coverage::Cover(int y, int x0, int x1, Fill&& fill) {
    if (x0 >= x1) return;
    std::vector<Span>& row = mRows[static_cast<size_t>(y)];
    if (row.empty()) mUsed.push_back(y);
    // The first span ending at or after x0: every span before it lies wholly left of x0.
    size_t i = 0;
    while (i < row.size() && row[i].x1 < x0) ++i;
    size_t j = i;
    int at = x0, lo = x0, hi = x1;
    for (; j < row.size() && row[j].x0 <= x1; ++j) {  // spans touching or overlapping [x0, x1)
        if (row[j].x0 > at) fill(at, row[j].x0 - at);
        at = std::max(at, row[j].x1);
        lo = std::min(lo, row[j].x0);
        hi = std::max(hi, row[j].x1);
    }
    if (at < x1) fill(at, x1 - at);
    if (j == i) {
        row.insert(row.begin() + static_cast<std::ptrdiff_t>(i), Span{lo, hi});
    } else {
        row[i] = {lo, hi};
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  row.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

template <class Fill>
void Coverage::Uncovered(int y, int x0, int x1, Fill&& fill) const {
    if (x0 >= x1) return;
    const std::vector<Span>& row = mRows[static_cast<size_t>(y)];
    int at = x0;
    for (const Span& s : row) {
        if (s.x1 <= at) continue;
        if (s.x0 >= x1) break;
        if (s.x0 > at) fill(at, s.x0 - at);
        at = std::max(at, s.x1);
        if (at >= x1) return;
    }
    if (at < x1) fill(at, x1 - at);
}

}  // namespace engine::softraster
