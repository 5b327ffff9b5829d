/*
 * Turns elapsed time into a loop number and a position within that loop, then hands that position
 * to Render. Advance adds a frame's time and ends a finished tween; Goto does the placement and
 * can also be driven by a sequence, backwards included. OnStart runs once, after the delay and
 * before the first Render. Tweener reads its start value there and applies eased progress in
 * Render.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenPtr Tween::SetEase(Ease ease) {
    mEase = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    mDelay = seconds > 0 ? seconds : 0;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) {
        Log::Warning("[Tween] loop count {} is not valid; playing once", loops);
        loops = 1;
    }
    mLoops = loops;
    mLoopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
    mUnscaled = unscaledTime;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const Object* target) {
    // A destroyed target and one never set both leave mTargetRef empty; this flag tells them apart
    // in TargetDead().
    mHasTarget = target != nullptr;
    mTargetRef.Reset(const_cast<Object*>(target));
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    mOnComplete = std::move(callback);
    return shared_from_this();
}

bool Tween::TargetDead() const { return mHasTarget && !mTargetRef; }

float Tween::FullDuration() const {
    if (mLoops < 0) return std::numeric_limits<float>::infinity();
    return mDelay + mDuration * static_cast<float>(mLoops);
}

float Tween::EasedProgress(float pos) const {
    // Avoids dividing by zero: a zero-length tween shows its end value at once.
    if (mDuration <= 0) return 1.0f;
    return EvaluateEase(mEase, pos / mDuration);
}

void Tween::FireComplete() {
    if (!mOnComplete) return;
    auto cb = mOnComplete;  // the callback may kill or re-create tweens
    cb();
}

void Tween::Goto(float elapsed) {
    if (mKilled || TargetDead()) return;
    mElapsed = elapsed;
    if (elapsed < mDelay) return;
    if (!mStarted) {
        mStarted = true;
        OnStart();
    }
    // With delay 0.5, duration 2 and 3 loops, elapsed 5 gives local 4.5, so loop 2 at pos 0.5.
    float local = elapsed - mDelay;
    bool finite = mLoops > 0;
    int loop;
    float pos;
    bool done = false;
    if (mDuration <= 0) {
        // A finite tween of zero length is done in one call; an endless one stays in loop 0 and is
        // never done.
        loop = finite ? mLoops - 1 : 0;
        pos = 0;
        done = finite;
    } else if (finite && local >= mDuration * static_cast<float>(mLoops)) {
        // Without this case, local 6 in 3 loops of 2 seconds would floor to loop 3, one past the
        // last.
        loop = mLoops - 1;
        pos = mDuration;
        done = true;
    } else {
        loop = static_cast<int>(std::floor(local / mDuration));
        pos = local - static_cast<float>(loop) * mDuration;
    }
    auto shown = [&](int l, float p) { return Shown(l, p); };
    if (loop < mLastLoop) {
        // A sequence moved this tween backwards (a rewind or a yoyo): start the loop afresh.
        mLastLoop = loop;
        mLastPos = -1;
    }
    // Finish every loop that was passed over since the last call, then show the current one.
    while (mLastLoop < loop) {
        Render(shown(mLastLoop, mDuration), shown(mLastLoop, mLastPos < 0 ? 0 : mLastPos), true);
        ++mLastLoop;
        mCompletedLoops = mLastLoop;
        mLastPos = -1;
        if (mLoopType == LoopType::Restart) Rewind();
    }
    float prevShown = mLastPos < 0 ? -1 : shown(loop, mLastPos);
    // Odd yoyo loops run downwards, so their value before the start must lie above the end: with
    // duration 2, prevShown is 3 and pos 0.5 then shows 1.5.
    if (mLoopType == LoopType::Yoyo && (loop % 2) == 1 && mLastPos < 0) prevShown = mDuration + 1;
    Render(shown(loop, pos), prevShown, true);
    mLastPos = pos;
    if (done && !mCompleted) {
        // Set before the callback, so a Kill(true) made inside it does not complete the tween
        // again.
        mCompleted = true;
        mCompletedLoops = mLoops;
        FireComplete();
    }
}

void Tween::Advance(float dt) {
    if (mKilled || mPaused) return;
    if (DiedWithTarget()) {
        mKilled = true;
        return;
    }
    Goto(mElapsed + dt);
    // Goto itself leaves mKilled alone, so a sequence can move a finished child back; a top-level
    // tween ends here.
    if (mCompleted) mKilled = true;
}

void Tween::Kill(bool complete) {
    if (mKilled) return;
    if (complete && !mCompleted && !TargetDead()) {
        // FullDuration() is infinite for an endless tween, and Goto could not turn that into a
        // loop number.
        if (mLoops > 0) {
            Goto(FullDuration());
        } else {
            // Endless: show the end of the loop in progress, then count as complete.
            if (!mStarted) {
                mStarted = true;
                OnStart();
            }
            Render(Shown(mLastLoop, mDuration), Shown(mLastLoop, mLastPos < 0 ? 0 : mLastPos), true);
            mCompleted = true;
            FireComplete();
        }
    }
    mKilled = true;
}

float Tween::Shown(int loop, float pos) const {
    return (mLoopType == LoopType::Yoyo && (loop % 2) == 1) ? mDuration - pos : pos;
}

Tweener::Tweener(float duration, std::function<void()> start, std::function<void(float)> apply)
    : mStart(std::move(start)), mApply(std::move(apply)) {
    mDuration = duration > 0 ? duration : 0;
}

void Tweener::OnStart() {
    if (mStart) mStart();
}

void Tweener::Render(float pos, float, bool) {
    if (TargetDead() || !mApply) return;
    mApply(EasedProgress(pos));
}

}  // namespace engine
