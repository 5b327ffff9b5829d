#pragma once
// AnimationState: plays animations of one SkeletonData on track 0. Setting an animation
// replaces the current entry, crossfading from it for the data's mix time. Update advances
// time and collects event and completion notices; Dispatch delivers them, so listeners run at
// a moment of the owner's choosing (after the pose of the frame was applied) and may set a new
// animation from inside a notice.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"
#include "engine/core/ScratchLists.h"

namespace engine {

/// One animation playing on a track.
struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    float trackTime = 0;  ///< seconds played, times the time scales; not wrapped
    float timeScale = 1;
    float animationStart = 0;
    float animationEnd = 0;  ///< defaults to the animation's duration
    float mixDuration = 0;
    float mixTime = 0;
    // the entry being faded out, if any
    const AnimationData* mixingFrom = nullptr;
    bool mixingFromLoop = false;
    float mixingFromTime = 0;  ///< animation time of the faded entry

    const std::string& name() const;
    /// The animation-local time the pose is sampled at.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }

private:
    friend class AnimationState;
    bool fresh = true;  // no Update yet: events at the very start are still due
    bool completed = false;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Global speed factor of this state (the owner's component multiplies its own).
    float timeScale = 1;
    /// Crossfade seconds used when an animation replaces another (from the data's "mix").
    float defaultMix = 0.1f;

    /// Sets the animation on the track (only track 0 exists). An unknown name is logged once
    /// per name and changes nothing; the result is then null.
    TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
    TrackEntry* SetAnimation(int track, const AnimationData* animation, bool loop);
    /// The entry on the track, or null.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);

    /// Advances by delta seconds (times the time scales) and queues the notices that the new
    /// time passed: events once each in the update whose time reaches them (once per loop),
    /// completion when a one-shot reaches its end and at the end of every loop.
    void Update(float delta);
    /// Poses the skeleton's bones and slots for the current time (world transforms are the
    /// caller's next step).
    void Apply(Skeleton& skeleton) const;
    /// Delivers the queued notices in order: every event to onEvent and then to afterEvent,
    /// completions to onComplete.
    void Dispatch();

    Event<const TrackEntry&, const EventKey&> onEvent;
    Event<const TrackEntry&> onComplete;
    /// Runs after all onEvent subscribers of the same event (named message handlers).
    std::function<void(const TrackEntry&, const EventKey&)> afterEvent;

    /// True when an animation was set since the last ClearChanged (the pose needs re-applying).
    bool changed() const { return mChanged; }
    void ClearChanged() { mChanged = false; }

private:
    struct Notice {
        TrackEntry entry;  // a copy: the entry may be replaced by a listener
        const EventKey* event = nullptr;  // null: a completion
    };
    void QueueEvents(const TrackEntry& e, float fromLocal, float toLocal, bool includeFrom);

    std::shared_ptr<const SkeletonData> mData;
    std::unique_ptr<TrackEntry> mCurrent;
    std::vector<Notice> mQueue;
    ScratchLists<Notice> mDelivering;  // the queues being delivered; they keep their capacity
    std::unordered_set<std::string> mReportedUnknown;
    bool mChanged = false;
    mutable std::vector<Bone> mMixBuffer;
};

/// Poses the skeleton with one animation at `time` (animation-local seconds); alpha 1 replaces
/// the keyed values, smaller values blend toward them. Slot timelines apply when alpha >= 0.5.
void ApplyAnimation(const AnimationData& anim, Skeleton& skeleton, float time, float alpha);

}  // namespace engine
