#pragma once
// CVSkeletonAutoAnim: plays a fixed list of skeletal animations one after another on its own
// (placed on scene objects and templates; no code creates it).
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/ComponentRegistry.h"

namespace Corvid {

/// One entry of the list. An empty name leaves the current animation playing; a positive
/// duration waits that long (scaled game time) before the next entry.
struct AutoAnimInfo {
    std::string name;
    bool loop = false;
    float duration = 0;
};
void to_json(engine::json& j, const AutoAnimInfo& a);
void from_json(const engine::json& j, AutoAnimInfo& a);

class CVSkeletonAutoAnim : public engine::Component {
    OBOL_COMPONENT(CVSkeletonAutoAnim)
public:
    std::vector<AutoAnimInfo> AnimFlowData;
    /// The component driven; taken from the own object when it wakes.
    engine::Ref<engine::SkeletonAnimation> mAnimationPlayer;

    void SetAnimationPlayer(engine::SkeletonAnimation* player) { mAnimationPlayer.Reset(player); }
    /// Walks AnimFlowData once from index 0; the animation set last keeps playing.
    engine::Routine CRPlayAnimationThread();

    void Awake() override;
    void Start() override;
};

}  // namespace Corvid
