/*
 * Places its object on a named bone of a skeleton higher in the hierarchy. Awake registers with
 * that skeleton and snaps to the bone once; later moves come through Follow.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/core/Log.h"

namespace engine {

OBOL_REGISTER_COMPONENT(BoneFollower)

void BoneFollower::DescribeFields(ComponentType<BoneFollower>& t) {
    t.Field("bone", &BoneFollower::bone).Field("followRotation", &BoneFollower::followRotation);
}

void BoneFollower::Awake() {
    // The search starts at the parent, so a SkeletonAnimation on this same object is not used.
    Transform* p = transform()->parent();
    SkeletonAnimation* skel = p ? p->gameObject()->GetComponentInParent<SkeletonAnimation>() : nullptr;
    if (!skel) {
        Log::Warning("[BoneFollower] {}: no SkeletonAnimation above it", gameObject()->name());
        return;
    }
    skel->AddFollower(this);
    skel->Initialize();
    Follow(*skel);
}

void BoneFollower::Follow(const SkeletonAnimation& skel) {
    if (!skel.valid()) return;
    // The lookup is repeated only when the bone name or skeleton data changes; a failed lookup is
    // remembered too.
    if (mBoneIndex == -2 || mResolvedName != bone || mResolvedData != skel.skeletonData.get()) {
        mResolvedName = bone;
        mResolvedData = skel.skeletonData.get();
        mBoneIndex = skel.skeleton()->FindBone(bone);
        if (mBoneIndex < 0 && !mReported && !bone.empty()) {
            mReported = true;
            Log::Warning("[BoneFollower] {}: skeleton has no bone '{}'", gameObject()->name(), bone);
        }
    }
    if (mBoneIndex < 0) return;
    Vec3 p = skel.BoneWorldPosition(mBoneIndex);
    // The object keeps its own depth; only x and y follow.
    p.z = transform()->position().z;
    transform()->SetPosition(p);
    if (followRotation) transform()->SetRotation(skel.BoneWorldRotation(mBoneIndex));
}

}  // namespace engine
