#pragma once
// The small vocabulary of the drawing API: vertices, blend modes, drawing spaces and a 2D
// affine matrix. Shared by every renderer, the UI canvas and the skeleton renderer.
#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

/// One vertex of a triangle. `position` is in the current drawing space (world units or window
/// pixels), `uv` in 0..1 of the texture (0,0 = top-left texel), `color` multiplies the texel
/// (or is the whole colour of untextured geometry).
struct Vertex {
    Vec2 position{0, 0};
    Color color{1, 1, 1, 1};
    Vec2 uv{0, 0};
};

/// How a draw combines with what is already on screen.
///  Alpha:    dst = src * srcA + dst * (1 - srcA)   (ordinary transparency)
///  Additive: dst = src * srcA + dst                 (energy, glow; never darkens)
enum class BlendMode { Alpha, Additive };

/// Where vertex positions live.
///  World:  world units, y up, mapped to the window by the active (main) Camera.
///  Screen: window pixels, origin at the top-left corner, y down. The UI canvas draws here.
enum class DrawSpace { World, Screen };

/// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Scale, then rotate (degrees, counter-clockwise), then translate: a Transform's order.
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (directions).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// this * o: applies o first, then this.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return Identity();
        float id = 1.0f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace engine
