/*
 * Builds the mesh of a picture in its rectangle: one stretched quad, a nine-part grid with fixed
 * borders, or a part of the picture set by the fill amount. Populate picks the builder by type and
 * hands it the local rectangle and the final draw colour. Positions and texture coordinates are
 * derived together, so a partial fill uncovers the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(Image)
void Image::DescribeFields(ComponentType<Image>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite)
        .Custom("imageType",
                [](Image& im, const json& j, BuildContext&) {
                    std::string s = j.get<std::string>();
                    if (s == "Simple") im.type = Type::Simple;
                    else if (s == "Sliced") im.type = Type::Sliced;
                    else if (s == "Filled") im.type = Type::Filled;
                    else throw std::invalid_argument("unknown image type " + s);
                })
        .Custom("fillMethod",
                [](Image& im, const json& j, BuildContext&) {
                    std::string s = j.get<std::string>();
                    if (s == "Horizontal") im.fillMethod = FillMethod::Horizontal;
                    else if (s == "Vertical") im.fillMethod = FillMethod::Vertical;
                    else if (s == "Radial360") im.fillMethod = FillMethod::Radial360;
                    else throw std::invalid_argument("unknown fill method " + s);
                })
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Custom("fillAmount", [](Image& im, const json& j, BuildContext&) { im.SetFillAmount(j.get<float>()); })
        .Custom("border",
                [](Image& im, const json& j, BuildContext&) {
                    im.border = Vec4(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
                                     j.at(3).get<float>());
                })
        .Field("preserveAspect", &Image::preserveAspect);
}

const std::shared_ptr<const Texture>& Image::texture() const {
    // Nothing here is told when sprite changes, so the path is compared on each call. It is
    // recorded even if the result is null, so that path is not tried again until sprite changes.
    if (sprite != mTexturePath) {
        mTexture = sprite.empty() ? nullptr : Resources::Load<Texture>(sprite);
        mTexturePath = sprite;
    }
    return mTexture;
}

Vec2 Image::spriteSize() const {
    const auto& t = texture();
    return t ? t->size() : Vec2(0, 0);
}

void Image::SetFillAmount(float v) {
    // NaN would pass through std::clamp unchanged, as its comparisons are false.
    if (std::isnan(v)) v = 0;
    mFillAmount = std::clamp(v, 0.0f, 1.0f);
}

void Image::Populate(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = DrawColor();
    switch (type) {
        case Type::Simple: PopulateSimple(mesh, r, c); break;
        case Type::Sliced: PopulateSliced(mesh, r, c); break;
        case Type::Filled: PopulateFilled(mesh, r, c); break;
    }
}

void Image::PopulateSimple(UIMesh& mesh, Rect r, Color c) const {
    if (preserveAspect && !sprite.empty()) {
        Vec2 s = spriteSize();
        if (s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0) {
            float sa = s.x / s.y, ra = r.width / r.height;
            // The wider shape decides which side shrinks: a 200x100 sprite in a 100x100 rectangle
            // has sa = 2 > ra = 1, so h = 50 and r.y moves up by 25 to centre it.
            if (sa > ra) {
                float h = r.width / sa;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            } else {
                float w = r.height * sa;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            }
        }
    }
    mesh.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}, c);
}

void Image::PopulateSliced(UIMesh& mesh, Rect r, Color c) const {
    float l = border.x, b = border.y, rr = border.z, t = border.w;
    if (l + rr <= 0 && b + t <= 0) {
        PopulateSimple(mesh, r, c);
        return;
    }
    // Borders that do not fit are shrunk in proportion, as a too-small panel would overlap.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 get k = 2/3 and become 20 each, leaving a middle
        // of zero width.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    Vec2 ss = spriteSize();
    if (ss.x <= 0 || ss.y <= 0) ss = Vec2(std::max(r.width, 1.0f), std::max(r.height, 1.0f));
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Uses the unshrunk border, so a squeezed corner still shows its whole part of the picture.
    // The cap of 0.5 keeps the two sides from crossing.
    float us[4] = {0, std::min(border.x / ss.x, 0.5f), 1 - std::min(border.z / ss.x, 0.5f), 1};
    float vs[4] = {0, std::min(border.y / ss.y, 0.5f), 1 - std::min(border.w / ss.y, 0.5f), 1};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            mesh.AddQuad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]}, {us[ix + 1], vs[iy + 1]}, c);
}

void Image::PopulateFilled(UIMesh& mesh, Rect r, Color c) const {
    float f = mFillAmount;
    if (f <= 0 || r.width <= 0 || r.height <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 mn = r.min(), mx = r.max(), uvMin(0, 0), uvMax(1, 1);
        // Origin 1 fills from the right or top. At f = 0.25 on a width of 200 that is the last 50
        // units, with u from 0.75 to 1.
        if (fillOrigin == 1) {
            mn[axis] = mx[axis] - r.size()[axis] * f;
            uvMin[axis] = 1 - f;
        } else {
            mx[axis] = mn[axis] + r.size()[axis] * f;
            uvMax[axis] = f;
        }
        mesh.AddQuad(mn, mx, uvMin, uvMax, c);
        return;
    }
    // Radial: a fan from the centre, angles measured as if the rectangle were a square, so a
    // quarter fill covers exactly one quadrant whatever the aspect.
    static const float kOriginAngle[4] = {-90, 0, 90, 180};
    // Origins 0 to 3 are bottom, right, top and left; other values take the nearest.
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so clockwise is negative: a quarter from the top goes from 90
    // to 0 degrees.
    float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
    auto onEdge = [](float deg) {
        float a = deg * Mathf::Deg2Rad;
        float x = std::cos(a), y = std::sin(a);
        // Dividing by the larger part moves the circle point out to the square: 45 degrees gives
        // the corner (1, 1), 0 degrees gives (1, 0.5).
        float m = std::max(std::fabs(x), std::fabs(y));
        Vec2 u = Vec2(x / m, y / m) * 0.5f + Vec2(0.5f, 0.5f);  // on the unit square's border
        // Axis and corner directions land exactly on the edges, not a rounding error away.
        for (int i = 0; i < 2; ++i) u[i] = std::round(u[i] * 1e4f) / 1e4f;
        return u;
    };
    std::vector<float> angles{start};
    // Corners of the unit square lie at 45 + 90k degrees; add those strictly inside the sweep.
    float end = start + sweep;
    float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> corners;
    for (int k = -8; k <= 8; ++k) {
        float a = 45.0f + 90.0f * static_cast<float>(k);
        // A corner at the start or end angle is skipped, as that point is already in the fan.
        // Without the corners between, straight fan edges would cut them off.
        if (a > lo + 1e-3f && a < hi - 1e-3f) corners.push_back(a);
    }
    // The points must follow the sweep direction, or the fan would fold over itself.
    if (sweep < 0) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(end);
    // The centre comes first as the hub of the fan. The clockwise quarter from the top then adds
    // (0.5, 1), (1, 1) and (1, 0.5).
    std::vector<Vec2> pts{{r.x + r.width * 0.5f, r.y + r.height * 0.5f}};
    std::vector<Vec2> uvs{{0.5f, 0.5f}};
    for (float a : angles) {
        Vec2 u = onEdge(a);
        uvs.push_back(u);
        pts.push_back({r.x + u.x * r.width, r.y + u.y * r.height});
    }
    mesh.AddFan(pts, uvs, c);
}

}  // namespace engine
