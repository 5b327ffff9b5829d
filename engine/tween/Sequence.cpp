/*
 * Keeps tweens and callbacks as items with start times on one time line, and moves them all from a
 * single position. The building calls add items and stretch mDuration; Render then sorts the items
 * if needed, fires the callbacks that were crossed and sends each tween to its own local time.
 * lastTime records what each tween last showed, which lets Render and Rewind leave unreached
 * tweens alone.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Returns true only if the tween was taken, which Append needs to know before it moves the join
// point.
bool Sequence::Place(float at, const TweenPtr& tween) {
    if (!tween) {
        Log::Warning("[Sequence] a null tween was not added");
        return false;
    }
    if (tween.get() == this || tween->isNested()) {
        Log::Warning("[Sequence] a tween can be placed in one sequence only once");
        return false;
    }
    if (Elapsed() > 0) Log::Warning("[Sequence] tween added after the sequence started playing");
    // Done before FullDuration is read below, so the child's length is that of a single play.
    if (tween->Loops() < 0) {
        Log::Warning("[Sequence] an endless tween inside a sequence plays once");
        tween->SetLoops(1);
    }
    tween->MarkNested();
    Item it;
    it.tween = tween;
    it.start = std::max(0.0f, at);
    it.order = mNextOrder++;
    mItems.push_back(std::move(it));
    // The start is a plain float, so it still holds its value after the move above.
    mDuration = std::max(mDuration, it.start + tween->FullDuration());
    mSorted = false;
    return true;
}

// The end is read first because Place moves it: two tweens of 0.8 s start at 0 and 0.8, and Join
// then uses 0.8.
Sequence* Sequence::Append(const TweenPtr& tween) {
    float at = mDuration;
    if (Place(at, tween)) mLastAppendStart = at;
    return this;
}

Sequence* Sequence::Join(const TweenPtr& tween) {
    Place(mLastAppendStart, tween);
    return this;
}

Sequence* Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Place(atSeconds, tween);
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    if (seconds > 0) mDuration += seconds;
    return this;
}

// Shifting every item by the same amount keeps their order, so no new sort is needed.
Sequence* Sequence::PrependInterval(float seconds) {
    if (seconds <= 0) return this;
    for (auto& it : mItems) it.start += seconds;
    mLastAppendStart += seconds;
    mDuration += seconds;
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(mDuration, std::move(callback));
}

Sequence* Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Item it;
    it.callback = std::move(callback);
    it.start = std::max(0.0f, atSeconds);
    it.order = mNextOrder++;
    mItems.push_back(std::move(it));
    mDuration = std::max(mDuration, it.start);
    mSorted = false;
    return this;
}

void Sequence::Sort() {
    if (mSorted) return;
    std::stable_sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        // Items with equal starts keep the order they were added in.
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
    mSorted = true;
}

bool Sequence::DiedWithTarget() const {
    if (TargetDead()) return true;
    bool anyTargeted = false;
    for (auto& it : mItems) {
        if (!it.tween || !it.tween->HasTarget()) continue;
        anyTargeted = true;
        if (!it.tween->DiedWithTarget()) return false;
    }
    // False when no item has a target, so a sequence of callbacks alone does not count as dead.
    return anyTargeted;
}

void Sequence::Render(float pos, float prevPos, bool fire) {
    Sort();
    bool forward = pos >= prevPos;
    auto visit = [&](Item& it) {
        if (it.callback) {
            if (!fire) return;
            // The position left is excluded and the one reached included, so a callback at 1 fires
            // on a step from 0.5 to 1 but not again from 1 to 1.5.
            bool crossed = forward ? (prevPos < it.start && it.start <= pos) : (pos <= it.start && it.start < prevPos);
            if (crossed) {
                auto cb = it.callback;  // it may be invalidated by nothing, but keep the call safe
                cb();
            }
            return;
        }
        float t = pos - it.start;
        if (t < 0 && it.lastTime < 0) return;  // not reached yet: start values stay unread
        // A step past the end still shows the child's final value once; later steps clamp to the
        // same time and are skipped.
        t = std::clamp(t, 0.0f, it.tween->FullDuration());
        if (t == it.lastTime) return;
        it.lastTime = t;
        it.tween->Goto(t);
    };
    // Items are indexed, not iterated, so a callback that appends (a logged misuse) stays safe.
    if (forward) {
        for (size_t i = 0; i < mItems.size(); ++i) visit(mItems[i]);
    } else {
        for (size_t i = mItems.size(); i-- > 0;) visit(mItems[i]);
    }
}

void Sequence::Rewind() {
    Sort();
    // Backwards, so the earliest tween of a shared value shows its start value last.
    for (size_t i = mItems.size(); i-- > 0;) {
        Item& it = mItems[i];
        if (it.callback || it.lastTime < 0) continue;
        // Set to 0 rather than -1, as the start value has been read by now.
        it.lastTime = 0;
        it.tween->Goto(0);
    }
}

}  // namespace engine
