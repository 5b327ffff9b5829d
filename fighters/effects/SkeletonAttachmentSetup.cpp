/*
 * Hands the configured attachment entries to CVSkeletonAnimator once, at Start, so changing
 * AttachmentConfigs later does not dress the skeleton again by itself.
 */
#include "fighters/effects/SkeletonAttachmentSetup.h"

#include "framework/anim/CVSkeletonAnimator.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SkeletonAttachmentSetup)

void SkeletonAttachmentSetup::DescribeFields(engine::ComponentType<SkeletonAttachmentSetup>& t) {
    t.Field("AttachmentConfigs", &SkeletonAttachmentSetup::AttachmentConfigs);
}

void SkeletonAttachmentSetup::Start() {
    Corvid::CVSkeletonAnimator::SetupAttachments(gameObject(), AttachmentConfigs);
}

}  // namespace obol
