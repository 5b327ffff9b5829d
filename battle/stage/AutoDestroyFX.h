#pragma once
// AutoDestroyFX: destroys its object lifeTime seconds (scaled) after it starts.
//   { "type": "AutoDestroyFX", "lifeTime": 2 }
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class AutoDestroyFX : public engine::Component {
    OBOL_COMPONENT(AutoDestroyFX)
  public:
    float lifeTime = 1.0f;

    void Start() override;
};

}  // namespace obol
