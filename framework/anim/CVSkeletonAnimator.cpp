/*
 * Forwards the animator interface to the skeletal-animation component of the same object. Awake
 * finds that component and fills the id table, and Start relies on this to subscribe to its
 * events. Play by id resolves the name and hands over to Play by name, while speed and status
 * changes both end in SetPlaySpeed, which alone writes the skeleton's time scale. Without a
 * component these calls leave the animation untouched.
 */
#include "framework/anim/CVSkeletonAnimator.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(CVSkeletonAnimator)

void CVSkeletonAnimator::DescribeFields(engine::ComponentType<CVSkeletonAnimator>&) {}

void CVSkeletonAnimator::Awake() {
    auto* skel = GetComponent<engine::SkeletonAnimation>();
    mAnimator.Reset(skel);
    if (!skel) {
        engine::Log::Warning("[CVSkeletonAnimator] {}: no skeletal-animation component", gameObject()->name());
        return;
    }
    skel->Initialize();
    if (!skel->skeletonData) return;
    // A later name with the same id replaces the earlier one.
    for (const auto& a : skel->skeletonData->animations) sHashToName[NameToId(a.name)] = a.name;
}

void CVSkeletonAnimator::Start() {
    auto* skel = mAnimator.get();
    if (!skel || !skel->state()) return;
    // The subscription is kept in a member because the callback captures this and must not outlive
    // it.
    mEventSub = skel->state()->onEvent.Subscribe([this](const engine::TrackEntry&, const engine::EventKey& e) {
        // With no subscriber, the values are not built at all.
        if (onAnimTriggerEvent.Count() == 0) return;
        auto values = mEventValues.Take();
        // The order int, float, string is what subscribers index by.
        values->emplace_back(e.intValue);
        values->emplace_back(e.floatValue);
        values->emplace_back(e.stringValue);
        onAnimTriggerEvent.Invoke(e.name, *values);
    });
    mCompleteSub = skel->state()->onComplete.Subscribe([this](const engine::TrackEntry& entry) {
        if (onAnimCompleteCallback) onAnimCompleteCallback(entry.name());
    });
}

// Works on track 0. With a range of 0 to 2 and a track time of 5, a loop gives fmod(5, 2) / 2 =
// 0.5; a one-shot at track time 3 gives 1.5.
float CVSkeletonAnimator::normalizedTime() const {
    auto* skel = mAnimator.get();
    const engine::TrackEntry* e = skel && skel->state() ? skel->state()->GetCurrent(0) : nullptr;
    if (!e) return 0;  // an empty track has made no progress
    float d = e->animationEnd - e->animationStart;
    // A single-pose animation has no length and would divide by zero.
    if (d == 0) return 0;
    if (e->loop) return (std::fmod(e->trackTime, d) - e->animationStart) / d;
    return (e->trackTime - e->animationStart) / d;
}

void CVSkeletonAnimator::SetPlaySpeed(float value) {
    // The requested speed is stored apart from the effective one: at speed 1.5, status off writes
    // 0 to the skeleton while playSpeed() still returns 1.5, and status on writes 1.5 again.
    _playSpeed = value;
    if (auto* skel = mAnimator.get()) skel->timeScale = value * (isDisable ? 0.0f : 1.0f);
}

void CVSkeletonAnimator::SetStatus(bool value) {
    isDisable = !value;
    SetPlaySpeed(_playSpeed);
}

void CVSkeletonAnimator::Play(const std::string& animationName, bool loop, bool /*force*/) {
    auto* skel = mAnimator.get();
    if (!skel || !skel->state()) return;
    const engine::TrackEntry* cur = skel->state()->GetCurrent(0);
    if (cur && cur->name() == animationName && cur->loop == loop) return;  // already playing: keep its time
    skel->state()->SetAnimation(0, animationName, loop);  // an unknown name is logged once, nothing changes
}

void CVSkeletonAnimator::Play(int animationId, bool loop, bool force) {
    auto it = sHashToName.find(animationId);
    if (it == sHashToName.end()) {
        // The insert succeeds only the first time, so an id requested every frame is reported once
        // per animator.
        if (mReportedIds.insert(animationId).second)
            engine::Log::Warning("[CVSkeletonAnimator] {}: no animation with id {}", gameObject()->name(),
                                 animationId);
        return;
    }
    // A reference, not a copy: the table only gains names (in Awake), and an entry of an
    // unordered map stays where it is while others are added.
    const std::string& name = it->second;
    Play(name, loop, force);
}

void CVSkeletonAnimator::SetupAttachments(engine::GameObject* obj, const std::vector<std::string>& configs) {
    auto* skel = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (skel) skel->Initialize();
    engine::Skeleton* sk = skel ? skel->skeleton() : nullptr;
    if (!sk) return;
    // Clearing comes first, so slots that no config names end up empty, and an empty list leaves
    // the skeleton bare.
    sk->ClearAttachments();
    for (const std::string& config : configs) {
        std::vector<std::string> parts;
        size_t start = 0;
        // Stops after three parts: "a/b/c/d" yields a, b and c, and the rest is ignored. The first
        // part only has to be present; the slot and attachment come from the second and third.
        while (parts.size() < 3) {
            size_t slash = config.find('/', start);
            parts.push_back(config.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (parts.size() < 3) continue;
        // A failed attachment is only logged, and the remaining configs are still applied.
        if (!sk->SetAttachment(parts[1], parts[2]))
            engine::Log::Warning("[CVSkeletonAnimator] {}: no attachment '{}' on slot '{}' ({})", obj->name(),
                                 parts[2], parts[1], config);
    }
    skel->Refresh();
}

}  // namespace Corvid
