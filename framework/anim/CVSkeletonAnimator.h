#pragma once
// CVSkeletonAnimator: the animator interface over the skeletal-animation component of the same
// object. Fighters add one to each skeleton they build.
//
// Contracts callers rely on:
//  - Play of the animation already on track 0 with the same loop flag changes nothing (it is not
//    restarted, even with force); another loop flag restarts it.
//  - Events arrive as (name, [int, float, string]) from the start handler on.
//  - normalizedTime reaches 1 at the end of a one-shot and keeps growing; loops wrap to 0.
//  - Status off freezes the skeleton and keeps the requested speed; status on restores it.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ScratchLists.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/anim/CVBaseAnimator.h"

namespace Corvid {

class CVSkeletonAnimator : public CVBaseAnimator {
    OBOL_COMPONENT(CVSkeletonAnimator)
public:
    /// Name of each animation of the skeleton's data under its id (this instance's own table).
    std::unordered_map<int, std::string> sHashToName;

    float normalizedTime() const override;
    bool status() const override { return !isDisable; }
    void SetStatus(bool value) override;
    float playSpeed() const override { return _playSpeed; }
    void SetPlaySpeed(float value) override;
    void Play(const std::string& animationName, bool loop, bool force) override;
    void Play(int animationId, bool loop, bool force) override;
    void Awake() override;
    void Start() override;

    /// The skeletal-animation component, for code that must reach the skeleton directly.
    engine::SkeletonAnimation* SkeletionAni() const { return mAnimator.get(); }

    /// Empties every slot of obj's skeleton, then shows each config "x/slot/attachment" (parts
    /// split at '/'; configs of fewer than three parts are skipped). No skeleton: nothing.
    static void SetupAttachments(engine::GameObject* obj, const std::vector<std::string>& configs);

private:
    engine::Ref<engine::SkeletonAnimation> mAnimator;
    float _playSpeed = 0;
    bool isDisable = false;
    engine::Subscription mEventSub, mCompleteSub;
    std::unordered_set<int> mReportedIds;
    engine::ScratchLists<AnimEventValue> mEventValues;  // an event's values, kept between events
};

}  // namespace Corvid
