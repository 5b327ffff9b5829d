#pragma once
// FPSDisplay: a frame-time label in the top-left corner, "12.3 ms (81 fps)", from the frame
// time smoothed over about ten frames. Debug builds only (OBOL_DEBUG_TOOLS).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class FPSDisplay : public engine::Component {
    OBOL_COMPONENT(FPSDisplay)
  public:
    /// The smoothed frame time in seconds.
    float deltaTime = 0;

    void Update() override;
    /// The label's pass, once a frame after the updates.
    void LateUpdate() override;

    /// The label's text for a smoothed frame time (no fps figure while it is still 0).
    static std::string Label(float deltaTime);
    /// The label's rectangle for a screen of that size: the full width, 1/40 of the height.
    static engine::Rect LabelRect(engine::Vec2 screen);
};

}  // namespace obol
