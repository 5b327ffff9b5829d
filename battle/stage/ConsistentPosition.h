#pragma once
// ConsistentPosition: pins chosen world axes of its object to fixed values while the others
// follow its parent (a sky gradient that pans with a layer but keeps its height).
//   { "type": "ConsistentPosition", "YConsistent": true, "Position": [0, 170, 0] }
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class ConsistentPosition : public engine::Component {
    OBOL_COMPONENT(ConsistentPosition)
  public:
    bool XConsistent = false;
    bool YConsistent = false;
    bool ZConsistent = false;
    engine::Vec3 Position{0, 0, 0};

    void Update() override;
};

}  // namespace obol
