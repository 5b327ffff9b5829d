#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::DescribeFields(ComponentType<SpriteRenderer>& t) {
    t.Asset("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    DescribeRendererFields(t);
}

namespace {
// The sprite's quad in the object's local space (pivot at the origin).
Rect LocalRect(const Sprite& s) {
    Vec2 size = s.worldSize();
    return {-s.pivot().x * size.x, -s.pivot().y * size.y, size.x, size.y};
}
}  // namespace

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Rect r = LocalRect(*sprite);
    Transform* t = transform();
    Vec3 p = t->position();
    Vec3 s = t->lossyScale();
    Affine2D m = Affine2D::TRS({p.x, p.y}, t->rotation(), {s.x, s.y});
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
    Vec2 mn = c[0], mx = c[0];
    for (auto& v : c) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    return Rect::MinMax(mn, mx);
}

void SpriteRenderer::Render() {
    if (!sprite || !sprite->texture()) return;
    Transform* t = transform();
    Vec3 p = t->position();
    Vec3 s = t->lossyScale();
    Graphics::SetMatrix(Affine2D::TRS({p.x, p.y}, t->rotation(), {s.x, s.y}));
    Rect r = LocalRect(*sprite);
    Rect uv = sprite->uvRect();
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Material& mat = EffectiveMaterial();
    Vec2 offset = mat.mainTextureOffset;
    // A scrolled texture shows the region from `offset` to its end, then from its start again:
    // each axis splits into at most two pieces at the wrap point (fractions of the quad).
    float fx = offset.x - std::floor(offset.x), fy = offset.y - std::floor(offset.y);
    struct Piece {
        float q0, q1, t0, t1;  // quad fraction range and texture fraction range
    };
    Piece px[2] = {{0, 1 - fx, fx, 1}, {1 - fx, 1, 0, fx}};
    Piece py[2] = {{0, 1 - fy, fy, 1}, {1 - fy, 1, 0, fy}};
    int nx = fx > 0 ? 2 : 1, ny = fy > 0 ? 2 : 1;
    if (nx == 1) px[0] = {0, 1, 0, 1};
    if (ny == 1) py[0] = {0, 1, 0, 1};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            const Piece& a = px[ix];
            const Piece& b = py[iy];
            float xl = r.x + r.width * a.q0, xr = r.x + r.width * a.q1;
            // The texture's v runs down from the quad's top edge.
            float yt = r.yMax() - r.height * b.q0, yb = r.yMax() - r.height * b.q1;
            float ul = u0 + (u1 - u0) * a.t0, ur = u0 + (u1 - u0) * a.t1;
            float vt = v0 + (v1 - v0) * b.t0, vb = v0 + (v1 - v0) * b.t1;
            // World y is up: the region's top row (v0) goes to the quad's top edge.
            Vertex v[4] = {{{xl, yt}, color, {ul, vt}},
                           {{xr, yt}, color, {ur, vt}},
                           {{xr, yb}, color, {ur, vb}},
                           {{xl, yb}, color, {ul, vb}}};
            Graphics::DrawGeometry(v, idx, sprite->texture().get(), mat);
        }
    }
}

}  // namespace engine
