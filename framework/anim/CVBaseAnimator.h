#pragma once
// CVBaseAnimator: the one animator interface that fighters, their effect layers, states and skills
// play through, whatever back end drives the animation (the skeletal runtime or the named-state
// machine). Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Mathf.h"

namespace Corvid {

/// One value carried by an animation event. The skeletal back end always sends three:
/// [int, float, string].
using AnimEventValue = std::variant<int, float, std::string>;
using AnimEventValues = std::vector<AnimEventValue>;

class CVBaseAnimator : public engine::Component {
public:
    /// The id of an animation or state name: the engine's 32-bit name hash, as an int. Every
    /// caller that turns names into ids uses this; a constant name gives a compile-time id.
    static constexpr int NameToId(std::string_view name) {
        return static_cast<int>(engine::Mathf::NameHash(name));
    }

    /// (event name, event values). Subscribers are combined.
    engine::Event<const std::string&, const AnimEventValues&> onAnimTriggerEvent;
    /// Called with the name of the animation that completed.
    std::function<void(const std::string&)> onAnimCompleteCallback;

    /// Progress of the current animation; 0 in the base.
    virtual float normalizedTime() const { return 0; }
    virtual bool status() const { return mStatus; }
    virtual void SetStatus(bool value) { mStatus = value; }
    virtual float playSpeed() const { return mPlaySpeed; }
    virtual void SetPlaySpeed(float value) { mPlaySpeed = value; }
    virtual void Play(const std::string& animationName, bool loop, bool force) {
        (void)animationName, (void)loop, (void)force;
    }
    virtual void Play(int animationId, bool loop, bool force) { (void)animationId, (void)loop, (void)force; }

protected:
    bool mStatus = true;
    float mPlaySpeed = 1;
};

}  // namespace Corvid
