#pragma once
// OriginalScaleKeeper: an effect that is scaled while it plays gets its template scale back
// each time it is switched off, so a reused effect starts from its own size.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class OriginalScaleKeeper : public engine::Component {
    OBOL_COMPONENT(OriginalScaleKeeper)
  public:
    engine::Vec3 orgnScale{1, 1, 1};

    void Awake() override;
    void OnDisable() override;
};

}  // namespace obol
