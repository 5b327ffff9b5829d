#include "engine/render/SpriteRenderer.h"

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
    // World y is up: the region's top row (v0) goes to the quad's top edge.
    Vertex v[4] = {{{r.x, r.yMax()}, color, {u0, v0}},
                   {{r.xMax(), r.yMax()}, color, {u1, v0}},
                   {{r.xMax(), r.y}, color, {u1, v1}},
                   {{r.x, r.y}, color, {u0, v1}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Graphics::DrawGeometry(v, idx, sprite->texture().get(), EffectiveMaterial());
}

}  // namespace engine
