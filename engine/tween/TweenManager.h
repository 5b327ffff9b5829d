#pragma once
// TweenManager: the engine system that advances every running tween once per frame, after
// LateUpdate. It registers itself with the engine when the first tween is added; Engine::Reset
// kills every tween.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScratchLists.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager : public EngineSystem {
public:
    static TweenManager& I();

    /// Starts running a top-level tween (shortcuts call this).
    void Add(const TweenPtr& tween);
    /// Kills the tweens whose target is target; returns how many.
    int KillTarget(const Object* target, bool complete);
    void KillAll(bool complete = false);
    /// Running top-level tweens (nested ones count with their sequence).
    int ActiveCount() const;
    int CountTarget(const Object* target) const;

    void AfterLateUpdate() override;
    void Shutdown() override { KillAll(false); }

private:
    void Prune();
    std::vector<TweenPtr> mTweens;
    // Copies of mTweens to walk: callbacks may create or kill tweens meanwhile, and a callback
    // may start another walk.
    ScratchLists<TweenPtr> mSnapshots;
    bool mRegistered = false;
};

}  // namespace engine
