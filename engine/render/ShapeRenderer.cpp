/*
 * Turns a component's fields into one Shapes call per frame and reports the world rectangle those
 * fields cover. Loading fills the fields by name; RenderSystem then asks for the bounds in its
 * view test and calls Render later in the same frame. Both build the same matrix from world
 * position, rotation and lossy scale, so shapes are described in local units centred on the
 * origin.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"

namespace engine {

OBOL_REGISTER_COMPONENT(ShapeRenderer)

void ShapeRenderer::DescribeFields(ComponentType<ShapeRenderer>& t) {
    t.Custom("shape", [](ShapeRenderer& r, const json& j, BuildContext& ctx) {
         static const std::pair<const char*, Shape> names[] = {
             {"rectangle", Shape::Rectangle}, {"roundedRectangle", Shape::RoundedRectangle},
             {"circle", Shape::Circle},       {"ring", Shape::Ring},
             {"capsule", Shape::Capsule},     {"polygon", Shape::Polygon},
             {"line", Shape::Line},           {"gradient", Shape::Gradient}};
         std::string s = j.get<std::string>();
         for (auto& [n, v] : names)
             if (s == n) {
                 r.shape = v;
                 return;
             }
         // Reached only when no name matched; the shape keeps the value it had.
         ctx.Error("ShapeRenderer", "shape", "unknown shape '" + s + "'");
     })
        .Field("size", &ShapeRenderer::size)
        .Field("radius", &ShapeRenderer::radius)
        .Field("thickness", &ShapeRenderer::thickness)
        .Field("color", &ShapeRenderer::color)
        .Field("colorBottom", &ShapeRenderer::colorBottom)
        .Field("points", &ShapeRenderer::points)
        .Custom("blend", [](ShapeRenderer& r, const json& j, BuildContext& ctx) {
            std::string s = j.get<std::string>();
            if (s == "additive") r.blend = BlendMode::Additive;
            else if (s == "alpha") r.blend = BlendMode::Alpha;
            else ctx.Error("ShapeRenderer", "blend", "unknown blend '" + s + "'");
        });
    DescribeRendererFields(t);
}

// Transforms local points and takes the smallest upright rectangle around them. A 2 by 2 box
// turned 45 degrees has corners 1.41 from its centre, so the result is about 2.83 wide and high.
bool ShapeRenderer::WorldBounds(Rect& out) const {
    const Transform* t = transform();
    Vec3 p = t->position();
    Vec3 s = t->lossyScale();
    Affine2D m = Affine2D::TRS({p.x, p.y}, t->rotation(), {s.x, s.y});
    // The points themselves or the box's four corners, walked in place (asked every frame).
    const Vec2 h = size * 0.5f;
    const Vec2 box[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    const bool listed = shape == Shape::Line || shape == Shape::Polygon;
    const Vec2* local = listed ? points.data() : box;
    const size_t count = listed ? points.size() : 4;
    // An empty point list has no bounds; the view test then skips this renderer and leaves its
    // visible flag alone.
    if (count == 0) return false;
    Vec2 mn = m.Apply(local[0]), mx = mn;
    for (size_t i = 0; i < count; ++i) {
        Vec2 w = m.Apply(local[i]);
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    out = Rect::MinMax(mn, mx);
    return true;
}

void ShapeRenderer::Render() {
    Transform* t = transform();
    Vec3 p = t->position();
    Vec3 s = t->lossyScale();
    Graphics::SetMatrix(Affine2D::TRS({p.x, p.y}, t->rotation(), {s.x, s.y}));
    Color c = color * EffectiveMaterial().Tint();
    // Additive set here wins; Alpha leaves the choice to the material, which may itself be
    // additive.
    BlendMode b = blend == BlendMode::Additive ? BlendMode::Additive : EffectiveMaterial().blend;
    Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    switch (shape) {
        case Shape::Rectangle: Shapes::Rectangle(r, c, b); break;
        case Shape::RoundedRectangle: Shapes::RoundedRectangle(r, radius, c, b); break;
        case Shape::Circle: Shapes::Circle({0, 0}, size.x * 0.5f, c, b); break;
        case Shape::Ring: Shapes::Ring({0, 0}, size.x * 0.5f, thickness, c, b); break;
        case Shape::Capsule: {
            float rad = size.y * 0.5f;
            // The caps take their radius from the height, and the spine gets what is left of the
            // width. Size 4 by 2 gives rad 1 and half 1, so the ends reach x = -2 and 2. A width
            // below the height gives half 0, a plain disc.
            float half = std::max(0.0f, size.x * 0.5f - rad);
            Shapes::Capsule({-half, 0}, {half, 0}, rad, c, b);
            break;
        }
        case Shape::Polygon: Shapes::Polygon(points, c, b); break;
        case Shape::Line:
            if (points.size() >= 2) Shapes::Polyline(points, thickness, c, false, b);
            break;
        // The tint in c reaches only the top colour, so the bottom one is multiplied separately.
        case Shape::Gradient: Shapes::VerticalGradient(r, c, colorBottom * EffectiveMaterial().Tint(), b); break;
    }
}

}  // namespace engine
