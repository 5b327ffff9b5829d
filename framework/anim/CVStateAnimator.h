#pragma once
// CVStateAnimator: the animator interface over the engine's named-state machine
// (engine::StateAnimator on the same object). Placed on scene objects and templates only.
#include "engine/anim/StateAnimator.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/anim/CVBaseAnimator.h"

namespace Corvid {

class CVStateAnimator : public CVBaseAnimator {
    OBOL_COMPONENT(CVStateAnimator)
public:
    /// The state machine taken when the component woke; reads null when the object had none
    /// or once it is destroyed.
    engine::Ref<engine::StateAnimator> mAnimator;

    void Awake() override;

    /// Normalised time of the current state of layer 0 (0 while none plays).
    float normalizedTime() const override;
    /// The state machine's enabled flag.
    bool status() const override;
    void SetStatus(bool value) override;
    /// The state machine's speed.
    float playSpeed() const override;
    void SetPlaySpeed(float value) override;
    /// Plays the state of that name; `loop` and `force` have no effect (looping is a property
    /// of the state).
    void Play(const std::string& animationName, bool loop, bool force) override;
    void Play(int animationId, bool loop, bool force) override;

private:
    engine::StateAnimator* Machine() const { return mAnimator.get(); }
};

}  // namespace Corvid
