/*
 * Drives one skeleton from its animation state: time advances, the pose is applied, world matrices
 * and followers are updated, and then notices go out. Refresh is the common path for posing,
 * whether time has moved or not. Named message handlers belong to the component, not to the state,
 * so they stay registered when the skeleton data is replaced.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/BoneFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

OBOL_REGISTER_COMPONENT(SkeletonAnimation)

void SkeletonAnimation::DescribeFields(ComponentType<SkeletonAnimation>& t) {
    t.Asset("skeletonData", &SkeletonAnimation::skeletonData)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
}


void SkeletonAnimation::Initialize() {
    // An existing skeleton makes a second call return here, so a running animation is not
    // restarted.
    if (mSkeleton || !skeletonData) return;
    mSkeleton = std::make_unique<Skeleton>(skeletonData);
    mState = std::make_unique<AnimationState>(skeletonData);
    // Handlers are looked up by name at delivery, so one subscribed after this point is still
    // found.
    mState->afterEvent = [this](const TrackEntry&, const EventKey& e) {
        auto it = mMessages.find(e.name);
        if (it != mMessages.end()) it->second->event.Invoke(e);
    };
    if (!animationName.empty()) mState->SetAnimation(0, animationName, loop);
    Refresh();
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Both objects must go first, because Initialize returns early while a skeleton exists.
    mSkeleton.reset();
    mState.reset();
    skeletonData = std::move(data);
    Initialize();
}

Subscription SkeletonAnimation::SubscribeMessage(const std::string& eventName,
                                                 std::function<void(const EventKey&)> handler) {
    auto& slot = mMessages[eventName];
    // Handler lists are created on first use and held by pointer, so growth of the map does not
    // move them.
    if (!slot) slot = std::make_unique<MessageHandlers>();
    return slot->event.Subscribe(std::move(handler));
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Update() { Step(Time::deltaTime * timeScale); }

void SkeletonAnimation::LateUpdate() {
    if (mState && mState->changed()) Refresh();
}

void SkeletonAnimation::Step(float dt) {
    if (!mState) return;
    mState->Update(dt);
    Refresh();
    mState->Dispatch();
}

void SkeletonAnimation::Refresh() {
    if (!mSkeleton) return;
    mState->Apply(*mSkeleton);
    // Cleared once the pose is applied, so LateUpdate poses again only after a later change.
    mState->ClearChanged();
    mSkeleton->UpdateWorldTransform();
    ++mPoseVersion;
    UpdateFollowers();
}

Vec3 SkeletonAnimation::BoneWorldPosition(int bone) const {
    if (!mSkeleton || bone < 0 || bone >= static_cast<int>(mSkeleton->bones.size()) || !gameObject())
        return transform() ? transform()->position() : Vec3(0);
    const Bone& b = mSkeleton->bones[bone];
    return transform()->TransformPoint({b.worldX, b.worldY, 0});
}

float SkeletonAnimation::BoneWorldRotation(int bone) const {
    if (!mSkeleton || bone < 0 || bone >= static_cast<int>(mSkeleton->bones.size()) || !gameObject()) return 0;
    // The bone's x axis is (a, c). It goes through the object's transform before the angle is
    // measured, rather than adding two separate angles.
    Vec3 dir = transform()->TransformDirection({mSkeleton->bones[bone].a, mSkeleton->bones[bone].c, 0});
    return std::atan2(dir.y, dir.x) * 57.29577951f;
}

void SkeletonAnimation::AddFollower(BoneFollower* f) {
    for (auto& r : mFollowers)
        if (r.get() == f) return;
    mFollowers.emplace_back(f);
}

void SkeletonAnimation::UpdateFollowers() {
    if (mFollowers.empty()) return;
    // Dead references are dropped before the loop dereferences the rest. Disabled followers stay
    // listed and resume when enabled.
    std::erase_if(mFollowers, [](const Ref<BoneFollower>& r) { return !r; });
    for (auto& r : mFollowers)
        if (r->isActiveAndEnabled()) r->Follow(*this);
}

}  // namespace engine
