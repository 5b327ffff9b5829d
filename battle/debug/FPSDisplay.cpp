/*
 * Update maintains one smoothed frame time, and LateUpdate turns it into text and a rectangle
 * through two static helpers that depend on their arguments alone.
 */
#include "battle/debug/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Graphics.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FPSDisplay)

void FPSDisplay::DescribeFields(engine::ComponentType<FPSDisplay>&) {}

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap: from 0, steady 16 ms frames give 1.6 and then 3.04 ms,
    // so the label climbs to the true value at start-up.
    deltaTime += (engine::Time::deltaTime - deltaTime) * 0.1f;
}

std::string FPSDisplay::Label(float dt) {
    // Before the first frame time the rate is unknown: no division by zero, no "inf".
    if (dt <= 0) return fmt::format("{:.1f} ms (- fps)", dt * 1000.0f);
    return fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.0f, 1.0f / dt);
}

engine::Rect FPSDisplay::LabelRect(engine::Vec2 screen) {
    // Integer division rounds down: a height of 1080 gives 2160 / 80 = 27, and one below 40 gives
    // 0. The result is also the font size.
    const int h = static_cast<int>(screen.y) * 2 / 80;
    return {0, 0, screen.x, static_cast<float>(h)};
}

void FPSDisplay::LateUpdate() {
    engine::Vec2i size = engine::Graphics::screenSize();
    engine::Rect r = LabelRect({static_cast<float>(size.x), static_cast<float>(size.y)});
    engine::TextSettings s;
    s.fontSize = r.height;
    s.color = {1, 1, 1, 1};
    s.alignment = engine::TextAlign::UpperLeft;
    engine::DevOverlay::DrawLabel(r, Label(deltaTime), s);
}

}  // namespace obol
