#pragma once
// GhostEffectSkeleton: switches the after-images of the fighter's skeleton on and off. The
// fighter points `SkeletonObject` at its current skeleton's after-image component each time it
// builds a skeleton. The colour a state passes is not used: each skeleton's after-image keeps its
// own colour.
#include "engine/anim/SkeletonGhost.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class GhostEffectSkeleton : public engine::Component {
    OBOL_COMPONENT(GhostEffectSkeleton)
  public:
    engine::Ref<engine::SkeletonGhost> SkeletonObject;

    void RunGhostFx(engine::Color color);
    void StopGhostFx();
    /// Kept for callers that set a sprite trail's order; a skeleton's after-images are drawn
    /// with the skeleton, so this does nothing.
    void SetSprSortingOrder(int order);
};

}  // namespace obol
