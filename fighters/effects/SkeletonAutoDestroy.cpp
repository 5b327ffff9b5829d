/*
 * Destroys an effect's object when its skeleton animation first completes; an object without a
 * usable animation state is left in place with a warning.
 */
#include "fighters/effects/SkeletonAutoDestroy.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SkeletonAutoDestroy)

void SkeletonAutoDestroy::DescribeFields(engine::ComponentType<SkeletonAutoDestroy>&) {}

void SkeletonAutoDestroy::Start() {
    auto* skel = GetComponent<engine::SkeletonAnimation>();
    // Initialize has to come before the test and the subscription below, since both need state().
    if (skel) skel->Initialize();
    if (!skel || !skel->state()) {
        engine::Log::Warning("[SkeletonAutoDestroy] '{}' has no skeleton animation; it stays", name());
        return;
    }
    mComplete = skel->state()->onComplete.Subscribe([this](const engine::TrackEntry&) {
        mComplete.Reset();
        engine::GameObject::Destroy(gameObject());
    });
}

}  // namespace obol
