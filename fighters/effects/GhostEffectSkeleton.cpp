/*
 * Offers the same run, stop and order calls as GhostEffect, but only switches ghostingEnabled on
 * the skeleton's after-image component, and does nothing while SkeletonObject is unset.
 */
#include "fighters/effects/GhostEffectSkeleton.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GhostEffectSkeleton)

void GhostEffectSkeleton::DescribeFields(engine::ComponentType<GhostEffectSkeleton>& t) {
    t.Ref("SkeletonObject", &GhostEffectSkeleton::SkeletonObject);
}

void GhostEffectSkeleton::RunGhostFx(engine::Color /*color*/) {
    if (SkeletonObject) SkeletonObject->ghostingEnabled = true;
}

void GhostEffectSkeleton::StopGhostFx() {
    if (SkeletonObject) SkeletonObject->ghostingEnabled = false;
}

void GhostEffectSkeleton::SetSprSortingOrder(int /*order*/) {}

}  // namespace obol
