#pragma once
// AutoRotate: turns its object about its forward axis, Speed x Direction degrees per real
// second; it keeps turning while the game is frozen (a loading ring, a sun's rays).
//   { "type": "AutoRotate", "Speed": 8, "Direction": -1 }
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class AutoRotate : public engine::Component {
    OBOL_COMPONENT(AutoRotate)
  public:
    float Speed = 1;
    int Direction = -1;

    void Update() override;
};

}  // namespace obol
