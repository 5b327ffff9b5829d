#pragma once
// WorldText: a text label placed in the world (signs, floating numbers, debug labels).
//   { "type": "WorldText", "text": "<b>Obol</b> Arena", "fontSize": 48, "pixelsPerUnit": 100,
//     "color": "#FFFFFF", "alignment": "middleCenter", "font": "Fonts/DejaVuSans" }
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Typesetter.h"

namespace engine {

class WorldText : public Renderer {
    OBOL_COMPONENT(WorldText)
public:
    std::string text;
    TextSettings settings{};
    float pixelsPerUnit = 100.0f;

    void Render() override;
};

}  // namespace engine
