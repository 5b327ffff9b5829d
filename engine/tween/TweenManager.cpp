/*
 * Holds the top-level tweens and advances the active ones after LateUpdate. They enter through
 * Add, are advanced or killed by walking a snapshot, and are removed by Prune after the walk. A
 * killed tween can stay in mTweens until then, which is why the counts filter on IsActive().
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::I() {
    static TweenManager* inst = new TweenManager();  // lives for the whole run by design
    return *inst;
}

void TweenManager::Add(const TweenPtr& tween) {
    if (!tween) return;
    if (!mRegistered) {
        // After the game's systems of order < 100 (the dispatcher) and before rendering.
        Engine::AddSystem(this, 100);
        mRegistered = true;
    }
    mTweens.push_back(tween);
}

void TweenManager::Prune() {
    // A tween is listed when created and may be nested later; its sequence drives it from then on.
    std::erase_if(mTweens, [](const TweenPtr& t) { return !t->IsActive() || t->isNested(); });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // A tween without a target has a null target(), so a null search would match it.
    if (!target) return 0;
    int n = 0;
    {
        auto snapshot = mSnapshots.Take();
        snapshot->assign(mTweens.begin(), mTweens.end());
        // Each tween is checked at its turn, because the callback of an earlier Kill may already
        // have ended it; it is then not counted.
        for (auto& t : *snapshot)
            if (t->IsActive() && !t->isNested() && t->target() == target) {
                t->Kill(complete);
                ++n;
            }
    }
    Prune();
    return n;
}

void TweenManager::KillAll(bool complete) {
    {
        auto snapshot = mSnapshots.Take();
        snapshot->assign(mTweens.begin(), mTweens.end());
        for (auto& t : *snapshot) t->Kill(complete);
    }
    mTweens.clear();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(),
                                          [](const TweenPtr& t) { return t->IsActive() && !t->isNested(); }));
}

int TweenManager::CountTarget(const Object* target) const {
    return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(), [&](const TweenPtr& t) {
        return t->IsActive() && !t->isNested() && t->target() == target;
    }));
}

void TweenManager::AfterLateUpdate() {
    // A snapshot: callbacks may create or kill tweens; ones created here first run next frame.
    {
        auto snapshot = mSnapshots.Take();
        snapshot->assign(mTweens.begin(), mTweens.end());
        for (auto& t : *snapshot) {
            // An earlier callback in this walk may have killed or nested this tween.
            if (t->isNested() || !t->IsActive()) continue;
            t->Advance(t->unscaledTime() ? Time::unscaledDeltaTime : Time::deltaTime);
        }
    }
    Prune();
}

}  // namespace engine
