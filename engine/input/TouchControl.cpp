/*
 * Places a touch control in window pixels and tests whether a point hits it. Regions are plain
 * fractions of the window; other kinds are an anchor plus an offset and radius scaled by window
 * height. Nothing is cached, so a resized window takes effect on the next call.
 */
#include "engine/input/TouchControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(TouchControl)

void TouchControl::DescribeFields(ComponentType<TouchControl>& t) {
    t.Custom("kind", [](TouchControl& c, const json& j, BuildContext& ctx) {
         // An unknown name is reported through the build context and leaves kind unchanged.
         std::string s = j.get<std::string>();
         if (s == "button") c.kind = Kind::Button;
         else if (s == "region") c.kind = Kind::Region;
         else if (s == "joystick") c.kind = Kind::Joystick;
         else ctx.Error("TouchControl", "kind", "unknown kind '" + s + "'");
     })
        .Field("button", &TouchControl::button)
        .Field("label", &TouchControl::label)
        .Field("anchor", &TouchControl::anchor)
        .Field("offset", &TouchControl::offset)
        .Field("radius", &TouchControl::radius)
        .Field("region", &TouchControl::region)
        .Field("deadZone", &TouchControl::deadZone);
}

namespace {
// A window 720 pixels high gives 0.667, so a radius of 110 becomes about 73 pixels. A height of
// zero falls back to 1.
float Scale() {
    Vec2i s = Graphics::screenSize();
    return s.y > 0 ? static_cast<float>(s.y) / 1080.0f : 1.0f;
}
}  // namespace

Vec2 TouchControl::ScreenCenter() const {
    Vec2i s = Graphics::screenSize();
    Vec2 size{static_cast<float>(s.x), static_cast<float>(s.y)};
    if (kind == Kind::Region) return {(region.x + region.width * 0.5f) * size.x, (region.y + region.height * 0.5f) * size.y};
    // In a 1920x1080 window, anchor (1, 1) with offset (-220, -200) lands at (1700, 880).
    return anchor * size + offset * Scale();
}

float TouchControl::ScreenRadius() const { return radius * Scale(); }

Rect TouchControl::ScreenRect() const {
    Vec2i s = Graphics::screenSize();
    if (kind == Kind::Region)
        return {region.x * s.x, region.y * s.y, region.width * s.x, region.height * s.y};
    Vec2 c = ScreenCenter();
    float r = ScreenRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool TouchControl::Contains(Vec2 p) const {
    if (kind == Kind::Region) return ScreenRect().Contains(p);
    // Buttons and joysticks are hit as circles, edge included, so the corners of ScreenRect do not
    // count. Comparing squares avoids a square root.
    Vec2 d = p - ScreenCenter();
    float r = ScreenRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace engine
