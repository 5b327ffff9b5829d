#pragma once
// BoneFollower: keeps its object on a bone of a skeleton (fists, feet and weapon tips of a
// fighter, effects that ride a hand).
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

/// Keeps its object on a bone of the nearest SkeletonAnimation above it (position and rotation),
/// updated whenever that skeleton is posed.
class BoneFollower : public Component {
    OBOL_COMPONENT(BoneFollower)
public:
    std::string bone;
    bool followRotation = true;

    /// Moves onto the bone now (no-op without a skeleton or with an unknown bone).
    void Follow(const SkeletonAnimation& skel);
    void Awake() override;

private:
    int mBoneIndex = -2;  // -2: not resolved yet
    std::string mResolvedName;
    const SkeletonData* mResolvedData = nullptr;
    bool mReported = false;
};

}  // namespace engine
