#pragma once
// Tween: a value animated over time (always owned by a TweenPtr). A tween is created by a shortcut (Tweens::Move, ...), is
// registered with the TweenManager at once and advances after LateUpdate each frame, in scaled
// time unless SetUpdate(true). Settings return the tween so they can be chained:
//   Tweens::Scale(t, Vec3(1.2f), 0.8f)->SetEase(Ease::OutCubic)->SetLoops(-1, LoopType::Yoyo);
// A tween with a target dies (without completing) once the target is destroyed, so no setter
// ever touches a dead object. Tweens live on the main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    /// Seconds to wait before the first loop starts; start values are read when it ends.
    TweenPtr SetDelay(float seconds);
    /// loops: number of plays (1 = once), -1 = endless. Yoyo plays every second loop backwards.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: advances in unscaled time (runs while the game is paused).
    TweenPtr SetUpdate(bool unscaledTime);
    /// The object the tween belongs to: it dies with it and Tweens::Kill(target) finds it.
    TweenPtr SetTarget(const Object* target);
    /// Runs once, when the last loop ends (or on Kill(true)); never after a plain Kill.
    TweenPtr OnComplete(std::function<void()> callback);

    /// Stops the tween for good. With complete: first jumps to the end value and fires
    /// OnComplete (an endless tween ends its current loop's end value).
    void Kill(bool complete = false);
    void Pause() { mPaused = true; }
    void Play() { mPaused = false; }

    /// False once killed or completed.
    bool IsActive() const { return !mKilled; }
    bool IsPlaying() const { return !mKilled && !mPaused; }
    bool IsComplete() const { return mCompleted; }
    /// Length of one loop (without delay).
    float Duration() const { return mDuration; }
    /// delay + duration * loops; infinite for endless tweens.
    float FullDuration() const;
    /// Seconds advanced so far, delay included.
    float Elapsed() const { return mElapsed; }
    int CompletedLoops() const { return mCompletedLoops; }
    int Loops() const { return mLoops; }
    bool unscaledTime() const { return mUnscaled; }
    bool isNested() const { return mNested; }
    /// True when a target was set and it has been destroyed.
    bool TargetDead() const;
    /// True when the tween can no longer do anything because its target(s) died.
    virtual bool DiedWithTarget() const { return TargetDead(); }
    bool HasTarget() const { return mHasTarget; }
    const Object* target() const { return mTargetRef.get(); }

    // ---- driving (TweenManager and sequences) ----
    /// Advances by dt seconds; completes and dies at the end. Top-level tweens only.
    void Advance(float dt);
    /// Moves to an absolute time (delay included), applying the value. Used by sequences.
    void Goto(float elapsed);
    void MarkNested() { mNested = true; }

protected:
    Tween() = default;
    /// Called once when the delay has passed, before the first Render: read start values.
    virtual void OnStart() {}
    /// Shows the state at pos (0..Duration) within the current loop; prevPos is the last one
    /// shown in this loop (negative at a loop's start). fire: callbacks may run.
    virtual void Render(float pos, float prevPos, bool fire) = 0;
    /// Restart loops jump from the end back to 0 without firing callbacks.
    virtual void Rewind() { Render(0, -1, false); }
    float EasedProgress(float pos) const;

    float mDuration = 0;
    Ease mEase = kDefaultEase;

private:
    void FireComplete();
    /// Position shown for pos of a loop (yoyo loops play backwards).
    float Shown(int loop, float pos) const;

    float mDelay = 0;
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    bool mUnscaled = false;
    bool mPaused = false;
    bool mKilled = false;
    bool mCompleted = false;
    bool mStarted = false;
    bool mNested = false;
    bool mHasTarget = false;
    Ref<Object> mTargetRef;
    std::function<void()> mOnComplete;
    float mElapsed = 0;
    float mLastPos = -1;
    int mLastLoop = 0;
    int mCompletedLoops = 0;
};

/// A tween of one value between the value read at start and an end value.
class Tweener : public Tween {
public:
    /// apply(easedProgress) sets the value; start() reads the start value (called once).
    Tweener(float duration, std::function<void()> start, std::function<void(float)> apply);

protected:
    void OnStart() override;
    void Render(float pos, float prevPos, bool fire) override;

private:
    std::function<void()> mStart;
    std::function<void(float)> mApply;
};

}  // namespace engine
