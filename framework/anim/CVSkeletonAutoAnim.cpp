#include "framework/anim/CVSkeletonAutoAnim.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(CVSkeletonAutoAnim)

void to_json(engine::json& j, const AutoAnimInfo& a) {
    j = engine::json{{"name", a.name}, {"loop", a.loop}, {"duration", a.duration}};
}
void from_json(const engine::json& j, AutoAnimInfo& a) {
    a = AutoAnimInfo{};
    if (auto it = j.find("name"); it != j.end() && it->is_string()) a.name = it->get<std::string>();
    a.loop = j.value("loop", false);
    a.duration = j.value("duration", 0.0f);
}

void CVSkeletonAutoAnim::DescribeFields(engine::ComponentType<CVSkeletonAutoAnim>& t) {
    t.Field("AnimFlowData", &CVSkeletonAutoAnim::AnimFlowData);
}

void CVSkeletonAutoAnim::Awake() { mAnimationPlayer.Reset(GetComponent<engine::SkeletonAnimation>()); }

void CVSkeletonAutoAnim::Start() { StartRoutine(CRPlayAnimationThread()); }

engine::Routine CVSkeletonAutoAnim::CRPlayAnimationThread() {
    for (size_t i = 0; i < AnimFlowData.size(); ++i) {
        const AutoAnimInfo info = AnimFlowData[i];  // a copy: the list may be edited while waiting
        engine::SkeletonAnimation* player = mAnimationPlayer.get();
        if (player) player->Initialize();
        if (!info.name.empty() && player && player->state()) player->state()->SetAnimation(0, info.name, info.loop);
        if (info.duration > 0) {
            co_await engine::WaitForSeconds(info.duration);
        } else if (!info.loop) {
            // Wait the animation's own length. An entry without a name has no length to wait
            // for and moves on at once, as does an unknown name (already logged by the state).
            const engine::AnimationData* anim =
                (!info.name.empty() && player && player->skeletonData) ? player->skeletonData->FindAnimation(info.name)
                                                                        : nullptr;
            if (anim && anim->duration > 0) co_await engine::WaitForSeconds(anim->duration);
        }
    }
}

}  // namespace Corvid
