/*
 * Drives a looping clip on track 0: Update counts timer down and then requests animName every
 * frame, relying on Show to ignore the repeats.
 */
#include "skills/OmbraSkill.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"

namespace obol {

OBOL_REGISTER_COMPONENT(OmbraSkill)

void OmbraSkill::DescribeFields(engine::ComponentType<OmbraSkill>& t) {
    t.Ref("animator", &OmbraSkill::animator)
        .Field("startAnimName", &OmbraSkill::startAnimName)
        .Field("animName", &OmbraSkill::animName)
        .Field("timer", &OmbraSkill::timer);
}

void OmbraSkill::Update() {
    if (timer > 0) timer -= engine::Time::deltaTime;
    if (timer <= 0) ChangeAnimation();
}

void OmbraSkill::Show(const std::string& name) {
    engine::SkeletonAnimation* anim = animator.get();
    if (!anim || name.empty()) return;
    anim->Initialize();
    engine::AnimationState* state = anim->state();
    if (!state) return;
    const engine::TrackEntry* now = state->GetCurrent(0);
    // Without this check the per-frame request from Update would restart the clip each time and
    // hold it near its start.
    if (now && now->name() == name) return;
    state->SetAnimation(0, name, true);
}

}  // namespace obol
