#pragma once
// TouchControl: one on-screen control of the touch panel, on a child object named after it
// ("ATK-Button", "DynamicRegion", "Joystick-0"...). Placement is relative to the window:
//   anchor  0..1 of the window (0,0 top-left),  offset  reference pixels from the anchor,
//   radius  reference pixels; reference pixels scale with window height / 1080.
// A Region covers `region` (0..1 of the window: x, y, w, h); a joystick starts where a finger
// lands inside it. A Joystick is the stick drawn inside its region (its parent).
//   { "type": "TouchControl", "kind": "button", "button": "ATK", "anchor": [1, 1],
//     "offset": [-220, -200], "radius": 110, "label": "ATK" }
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class TouchControl : public Component {
    OBOL_COMPONENT(TouchControl)
public:
    enum class Kind { Button, Region, Joystick };
    Kind kind = Kind::Button;
    std::string button;          ///< the kit button it presses (buttons)
    std::string label;           ///< drawn on it (buttons); empty: the button name
    Vec2 anchor{0, 0};
    Vec2 offset{0, 0};
    float radius = 100;
    Rect region{0, 0, 0.5f, 1};  ///< regions
    float deadZone = 0.15f;      ///< regions: fraction of the stick radius that reads 0

    /// The control's centre in window pixels (regions: their centre).
    Vec2 ScreenCenter() const;
    /// Its radius in window pixels.
    float ScreenRadius() const;
    /// The rectangle it covers in window pixels (what tutorial highlights frame).
    Rect ScreenRect() const;
    bool Contains(Vec2 pixel) const;
};

}  // namespace engine
