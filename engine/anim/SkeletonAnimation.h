#pragma once
// SkeletonAnimation: the skeletal-animation component. It owns a Skeleton posed from its
// SkeletonData and an AnimationState on track 0, and each frame (Update):
//   1. advances the state by the scaled frame time × timeScale,
//   2. poses the skeleton and recomputes world transforms,
//   3. moves its BoneFollowers onto their bones,
//   4. delivers the frame's notices: every event to the state's onEvent subscribers and then to
//      the message handlers of the event's name; completions to onComplete.
// Listeners thus see the pose of the frame. An animation set after the component's Update is
// posed again in LateUpdate, so what is drawn always matches the current animation.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class BoneFollower;

class SkeletonAnimation : public Component {
    OBOL_COMPONENT(SkeletonAnimation)
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string animationName;  ///< played (with `loop`) when the component initialises
    bool loop = true;
    float timeScale = 1;

    /// Builds the skeleton and state from skeletonData once; safe to call again. Without data
    /// the component stays empty (valid() false) and does nothing.
    void Initialize();
    /// Replaces the data (and with it the skeleton and state).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return mSkeleton != nullptr; }
    Skeleton* skeleton() { return mSkeleton.get(); }
    const Skeleton* skeleton() const { return mSkeleton.get(); }
    AnimationState* state() { return mState.get(); }
    const AnimationState* state() const { return mState.get(); }

    /// Handlers for events of one name, run after every onEvent subscriber of that event (the
    /// skeleton's "messages": e.g. "SetHitDataIndex" with its int).
    [[nodiscard]] Subscription SubscribeMessage(const std::string& eventName,
                                                std::function<void(const EventKey&)> handler);

    /// Advances time by dt seconds (already scaled), poses, and delivers notices. Update calls
    /// it with Time::deltaTime × timeScale.
    void Step(float dt);
    /// Poses the skeleton for the current time without advancing it.
    void Refresh();

    /// Pose counter: bumped every time the skeleton is posed (renderers and after-images cache on it).
    uint64_t poseVersion() const { return mPoseVersion; }

    /// World position of a bone (skeleton space through this object's transform).
    Vec3 BoneWorldPosition(int bone) const;
    /// World rotation of a bone in degrees (mirrored with a negative x or y scale).
    float BoneWorldRotation(int bone) const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class BoneFollower;
    void AddFollower(BoneFollower* f);
    void UpdateFollowers();

    std::unique_ptr<Skeleton> mSkeleton;
    std::unique_ptr<AnimationState> mState;
    std::vector<Ref<BoneFollower>> mFollowers;
    struct MessageHandlers {
        Event<const EventKey&> event;
    };
    std::unordered_map<std::string, std::unique_ptr<MessageHandlers>> mMessages;
    uint64_t mPoseVersion = 0;
};

}  // namespace engine
