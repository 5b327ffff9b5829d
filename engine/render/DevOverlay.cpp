#include "engine/render/DevOverlay.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

DevOverlay& DevOverlay::I() {
    static DevOverlay overlay;
    return overlay;
}

void DevOverlay::DrawLabel(const Rect& rect, const std::string& text, const TextSettings& settings) {
    // Registered on use (again after an engine reset; registering twice keeps one entry).
    RenderSystem::I().AddScreenPass(&I(), 1000);
    DevOverlay& o = I();
    // Labels live for one frame, also when no frame was drawn to show them.
    if (o.mLabelFrame != Time::frameCount) o.mLabels.clear();
    o.mLabelFrame = Time::frameCount;
    o.mLabels.push_back({rect, text, settings});
}

void DevOverlay::DrawRay(Vec3 start, Vec3 direction, Color color, float duration) {
    I().mRays.push_back({start, direction, color, Time::unscaledTime + duration});
}

std::vector<DevOverlay::Ray> DevOverlay::Rays() {
    auto& rays = I().mRays;
    rays.erase(
        std::remove_if(rays.begin(), rays.end(), [](const Ray& r) { return r.until <= Time::unscaledTime; }),
        rays.end());
    return rays;
}

void DevOverlay::DrawScreen() {
    for (const Label& l : mLabels) Typesetter::Draw(l.text, l.rect, l.settings);
    mLabels.clear();
}

}  // namespace engine
