/*
 * Hangs an effect on a named part of its fighter's skeleton. The lookup runs only inside Init, so
 * the fighter's animator must already have its skeleton by then, and a skeleton built later needs
 * another call.
 */
#include "fighters/effects/SkeletonBoneFollow.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "framework/Extensions.h"
#include "framework/anim/CVSkeletonAnimator.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SkeletonBoneFollow)

void SkeletonBoneFollow::DescribeFields(engine::ComponentType<SkeletonBoneFollow>& t) {
    t.Field("FollowBoneName", &SkeletonBoneFollow::FollowBoneName);
}

void SkeletonBoneFollow::Init(BaseCharacter* fighter) {
    mFighter = fighter;
    mSkeleton = fighter && fighter->animator ? fighter->animator->SkeletionAni() : nullptr;
    if (!mSkeleton) {
        engine::Log::Warning("[SkeletonBoneFollow] '{}': the fighter has no skeleton to follow", name());
        return;
    }
    engine::Transform* at = mSkeleton->transform();
    for (const std::string& part : FollowBoneName) {
        // Each search starts from the object just found; an empty path leaves the skeleton's own
        // transform as the parent.
        at = Corvid::ExtensionMethods::FindDeepChild(at, part);
        if (!at) return;
    }
    transform()->SetParent(at, true);
    // The parent change kept the world position, so only zeroing the local one afterwards brings
    // the effect onto the part.
    transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace obol
