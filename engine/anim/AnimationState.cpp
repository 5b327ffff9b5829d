/*
 * Plays one animation at a time on a skeleton and reports the events and completions it passes.
 * SetAnimation fills the single current entry and remembers the replaced animation for a
 * crossfade. Update only moves time forward and queues notices, Apply turns the current time into
 * bone and slot values through ApplyAnimation, and Dispatch hands the queue to listeners. Apply
 * reads the entry without advancing it, so it can run any number of times between updates; no
 * listener runs before Dispatch.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// name() returns a reference, so an entry without an animation needs a string that outlives the
// call.
const std::string kNoName;

// Index of the key segment start for time t (keys sorted, t within them), or -1 before the first.
template <typename Key>
int Segment(const std::vector<Key>& keys, float t) {
    // With keys at 0, 0.5 and 1, t = 0.5 gives 1, because a key owns its own time, and t = 2 gives
    // 2, the last key, whose value then holds.
    if (keys.empty() || t < keys.front().time) return -1;
    // Few keys per timeline: a linear scan beats a binary search here.
    int n = static_cast<int>(keys.size());
    for (int i = 0; i + 1 < n; ++i)
        if (t < keys[i + 1].time) return i;
    return n - 1;
}

// Progress from key i toward the next, shaped by key i's curve. It is 0 before the first key and
// from the last key on, where there is nothing to blend toward.
template <typename Key>
float Fraction(const std::vector<Key>& keys, int i, float t) {
    if (i < 0 || i + 1 >= static_cast<int>(keys.size())) return 0;
    float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? keys[i].curve.Apply((t - keys[i].time) / span) : 1.0f;
}

float LerpAngle(float from, float to, float alpha) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * alpha;
}
}  // namespace

const std::string& TrackEntry::name() const { return animation ? animation->name : kNoName; }

// A loop wraps: with a range of 0 to 2, a trackTime of 5 samples at 1. A one-shot, or a loop of
// zero length, holds at animationEnd.
float TrackEntry::AnimationTime() const {
    float d = animationEnd - animationStart;
    if (loop && d > 0) return animationStart + std::fmod(trackTime, d);
    return std::min(animationStart + trackTime, animationEnd);
}

void ApplyAnimation(const AnimationData& anim, Skeleton& sk, float time, float alpha) {
    const SkeletonData& data = sk.data();
    for (const BoneTimeline& tl : anim.bones) {
        int i = Segment(tl.keys, time);
        // Before the first key, i is -1 and the first key's value is used unblended.
        const BoneKey& k = tl.keys[std::max(i, 0)];
        float f = Fraction(tl.keys, i, time);
        const BoneKey* n = (i >= 0 && i + 1 < static_cast<int>(tl.keys.size())) ? &tl.keys[i + 1] : nullptr;
        // Key values blend linearly, without LerpAngle, so a rotation keyed from 0 to 360 makes a
        // full turn instead of standing still.
        float va = n ? k.a + (n->a - k.a) * f : k.a;
        float vb = n ? k.b + (n->b - k.b) * f : k.b;
        Bone& b = sk.bones[tl.bone];
        const BoneData& bd = data.bones[tl.bone];
        // Keys are relative to the setup pose: rotation and translation are added to it, scale
        // multiplies it. A setup scale of 2 with a key of 1.5 gives 3.
        switch (tl.kind) {
            case BoneTimeline::Kind::Rotate: b.rotation = LerpAngle(b.rotation, bd.rotation + va, alpha); break;
            case BoneTimeline::Kind::Translate:
                b.x += (bd.x + va - b.x) * alpha;
                b.y += (bd.y + vb - b.y) * alpha;
                break;
            case BoneTimeline::Kind::Scale:
                b.scaleX += (bd.scaleX * va - b.scaleX) * alpha;
                b.scaleY += (bd.scaleY * vb - b.scaleY) * alpha;
                break;
        }
    }
    // Attachments cannot be half shown, so slots switch as a whole at the midpoint of a blend.
    if (alpha < 0.5f) return;
    for (const ColorTimeline& tl : anim.colors) {
        int i = Segment(tl.keys, time);
        const ColorKey& k = tl.keys[std::max(i, 0)];
        float f = Fraction(tl.keys, i, time);
        const ColorKey* n = (i >= 0 && i + 1 < static_cast<int>(tl.keys.size())) ? &tl.keys[i + 1] : nullptr;
        sk.slots[tl.slot].color = n ? Color::Lerp(k.color, n->color, f) : k.color;
    }
    for (const AttachmentTimeline& tl : anim.attachments) {
        int i = Segment(tl.keys, time);
        if (i < 0) continue;  // before the first key the slot keeps what it shows
        const std::string& name = tl.keys[i].name;
        // An empty key name empties the slot, stored as -1.
        sk.slots[tl.slot].attachment = name.empty() ? -1 : data.slots[tl.slot].FindAttachment(name);
    }
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : mData(std::move(data)) {
    if (mData) defaultMix = mData->defaultMix;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    const AnimationData* anim = mData ? mData->FindAnimation(animationName) : nullptr;
    if (!anim) {
        if (mReportedUnknown.insert(animationName).second)
            Log::Warning("[AnimationState] skeleton '{}' has no animation '{}'", mData ? mData->name : "?",
                         animationName);
        return nullptr;
    }
    return SetAnimation(track, anim, loop);
}

// Notices already queued for the replaced entry stay queued and are still delivered. The entry
// object is reused, so a pointer returned earlier now shows the new animation.
TrackEntry* AnimationState::SetAnimation(int track, const AnimationData* animation, bool loop) {
    if (track != 0 || !animation) return nullptr;
    TrackEntry e;
    e.animation = animation;
    e.loop = loop;
    e.animationEnd = animation->duration;
    // Only the current animation is faded out; one it was itself still fading from is dropped.
    // Without a mix the new pose takes over at once.
    if (mCurrent && mCurrent->animation && defaultMix > 0) {
        e.mixDuration = defaultMix;
        e.mixingFrom = mCurrent->animation;
        e.mixingFromLoop = mCurrent->loop;
        // Must be read before the entry is overwritten below.
        e.mixingFromTime = mCurrent->AnimationTime();
    }
    // The new entry takes the old one's place, so starting an animation allocates nothing.
    if (mCurrent) *mCurrent = e;
    else mCurrent = std::make_unique<TrackEntry>(e);
    mChanged = true;
    return mCurrent.get();
}

TrackEntry* AnimationState::GetCurrent(int track) { return track == 0 ? mCurrent.get() : nullptr; }
const TrackEntry* AnimationState::GetCurrent(int track) const { return track == 0 ? mCurrent.get() : nullptr; }

// Queued notices survive, and the next animation starts without a crossfade because there is no
// entry to fade from.
void AnimationState::ClearTrack(int track) {
    if (track != 0) return;
    mCurrent.reset();
    mChanged = true;
}

// Local times count from animationStart. The lower bound is normally excluded and the upper
// included, so an event exactly on the border of two updates fires once.
void AnimationState::QueueEvents(const TrackEntry& e, float fromLocal, float toLocal, bool includeFrom) {
    for (const EventKey& k : e.animation->events) {
        float t = k.time - e.animationStart;
        if (t < 0 || k.time > e.animationEnd) continue;
        bool after = includeFrom ? t >= fromLocal : t > fromLocal;
        if (after && t <= toLocal) mQueue.push_back({e, &k});
    }
}

void AnimationState::Update(float delta) {
    TrackEntry* e = mCurrent.get();
    if (!e || !e->animation) return;
    float d = delta * timeScale * e->timeScale;
    // Written as a negated comparison so that NaN is caught too.
    if (!(d >= 0) || !std::isfinite(d)) d = 0;  // time runs forward only
    float prev = e->trackTime;
    float now = prev + d;
    e->trackTime = now;
    if (e->mixingFrom) {
        e->mixTime += d;
        e->mixingFromTime += d;
        if (e->mixTime >= e->mixDuration) e->mixingFrom = nullptr;
    }
    // The first update includes its start time, so an event at 0 fires even with a delta of 0.
    bool fresh = e->fresh;
    e->fresh = false;
    float span = e->animationEnd - e->animationStart;
    if (e->loop && span > 0) {
        // With a span of 1, going from 0.9 to 1.2 covers loops 0 and 1: events in (0.9, 1], a
        // completion, then events in [0, 0.2].
        long long firstLoop = static_cast<long long>(std::floor(prev / span));
        long long lastLoop = static_cast<long long>(std::floor(now / span));
        // Bound the work of a huge step: at most a few loops are reported.
        if (lastLoop - firstLoop > 8) firstLoop = lastLoop - 8;
        for (long long k = firstLoop; k <= lastLoop; ++k) {
            float base = static_cast<float>(k) * span;
            bool first = k == firstLoop;
            float from = first ? prev - base : 0.0f;
            float to = k == lastLoop ? now - base : span;
            QueueEvents(*e, from, to, fresh || !first);
            if (k < lastLoop) mQueue.push_back({*e, nullptr});  // one completion per finished loop
        }
    } else {
        // Time past the end is cut off here; once prev has reached the span, no further events are
        // queued.
        float to = std::min(now, span);
        if (to > prev || fresh) QueueEvents(*e, prev, to, fresh);
        // trackTime keeps growing after the end, so this flag limits a one-shot to a single
        // completion.
        if (!e->completed && now >= span) {
            e->completed = true;
            mQueue.push_back({*e, nullptr});
        }
    }
}

// Starts from the setup pose each time, so nothing left from an earlier pose leaks into bones or
// slots the animation does not key.
void AnimationState::Apply(Skeleton& sk) const {
    sk.SetBonesToSetupPose();
    sk.ResetSlots();
    const TrackEntry* e = mCurrent.get();
    if (!e || !e->animation) return;
    if (e->mixingFrom && e->mixDuration > 0 && e->mixTime < e->mixDuration) {
        // Pose both animations fully, then blend the bones: bones that only the old animation
        // keys fade back to the setup pose instead of snapping at the end of the mix.
        float fromTime = e->mixingFromTime;
        float fromSpan = e->mixingFrom->duration;
        if (e->mixingFromLoop && fromSpan > 0) fromTime = std::fmod(fromTime, fromSpan);
        else fromTime = std::min(fromTime, fromSpan);
        ApplyAnimation(*e->mixingFrom, sk, fromTime, 1.0f);
        mMixBuffer.assign(sk.bones.begin(), sk.bones.end());
        // Only the bones are reset: slot values set by the old animation remain during the mix
        // unless the new one keys them.
        sk.SetBonesToSetupPose();
        ApplyAnimation(*e->animation, sk, e->AnimationTime(), 1.0f);
        float alpha = e->mixTime / e->mixDuration;
        for (size_t i = 0; i < sk.bones.size(); ++i) {
            Bone& b = sk.bones[i];
            const Bone& f = mMixBuffer[i];
            b.x = f.x + (b.x - f.x) * alpha;
            b.y = f.y + (b.y - f.y) * alpha;
            b.rotation = LerpAngle(f.rotation, b.rotation, alpha);
            b.scaleX = f.scaleX + (b.scaleX - f.scaleX) * alpha;
            b.scaleY = f.scaleY + (b.scaleY - f.scaleY) * alpha;
        }
    } else {
        ApplyAnimation(*e->animation, sk, e->AnimationTime(), 1.0f);
    }
}

// Each notice carries a copy of its entry, so a listener may replace or clear the track while the
// list is being walked.
void AnimationState::Dispatch() {
    if (mQueue.empty()) return;
    // Listeners may queue notices meanwhile (a new animation's first events): they wait for the
    // next Dispatch. The two lists trade places, so neither is allocated again.
    auto queue = mDelivering.Take();
    queue->swap(mQueue);
    for (const Notice& n : *queue) {
        if (n.event) {
            onEvent.Invoke(n.entry, *n.event);
            if (afterEvent) afterEvent(n.entry, *n.event);
        } else {
            onComplete.Invoke(n.entry);
        }
    }
}

}  // namespace engine
