#pragma once
// SkeletonBoneFollow: an effect that rides on a part of its fighter's skeleton. Init(fighter)
// looks the path `FollowBoneName` up below the fighter's main skeleton, each name a descendant of
// the one before (deep search); when the whole path is found the effect becomes a child of its
// last object at local position (0, 0, 0), keeping its world scale and rotation. A path that
// misses a name leaves the effect where it is.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class BaseCharacter;

class SkeletonBoneFollow : public engine::Component {
    OBOL_COMPONENT(SkeletonBoneFollow)
  public:
    std::vector<std::string> FollowBoneName;

    void Init(BaseCharacter* fighter);

  private:
    engine::Ref<engine::SkeletonAnimation> mSkeleton;
    engine::Ref<BaseCharacter> mFighter;
};

}  // namespace obol
