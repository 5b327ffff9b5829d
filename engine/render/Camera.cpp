/*
 * Keeps a list of the enabled cameras and maps between world space and window pixels. OnEnable and
 * OnDisable maintain the list that main() and allEnabled() read. The point conversions and
 * ViewRect() all go through WorldToScreenMatrix(), which is rebuilt on each call from the current
 * transform and window size, so nothing here goes stale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(Camera)

void Camera::DescribeFields(ComponentType<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// This is the live list, not a copy: enabling or disabling a camera while iterating over it
// invalidates the iteration.
const std::vector<Camera*>& Camera::allEnabled() { return Enabled(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    Vec2i s = Graphics::screenSize();
    return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

Affine2D Camera::WorldToScreenMatrix() const {
    Vec2i s = Graphics::screenSize();
    // The floor keeps a zero or negative size from dividing by zero or mirroring the view.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // Pixels per world unit: a window 720 high at size 5 gives 720 / 10 = 72.
    float ppu = static_cast<float>(s.y) / (2.0f * size);
    Vec3 p = transform()->position();
    float rot = transform()->rotation();
    // Undo the camera's placement, scale to pixels, flip y, move the origin to the top-left.
    Affine2D view = Affine2D::TRS({p.x, p.y}, rot, {1, 1}).Inverse();
    Affine2D toPixels{ppu, 0, 0, -ppu, s.x * 0.5f, s.y * 0.5f};
    return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToScreenMatrix().Apply({world.x, world.y});
    return {p.x, p.y, world.z - transform()->position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // screen.z is ignored, so a round trip through WorldToScreenPoint loses the original world z.
    Vec2 p = WorldToScreenMatrix().Inverse().Apply({screen.x, screen.y});
    return {p.x, p.y, transform()->position().z};
}

Rect Camera::ViewRect() const {
    Vec2i s = Graphics::screenSize();
    Affine2D inv = WorldToScreenMatrix().Inverse();
    Vec2 c[4] = {inv.Apply({0, 0}), inv.Apply({float(s.x), 0}), inv.Apply({float(s.x), float(s.y)}),
                 inv.Apply({0, float(s.y)})};
    Vec2 mn = c[0], mx = c[0];
    // A rotated camera can have its extremes at any corner, so all four are folded in.
    for (auto& v : c) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace engine
