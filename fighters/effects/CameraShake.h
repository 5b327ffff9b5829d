#pragma once
// CameraShake: jitters the battle camera's shaking object around its rest position. Shake
// (strength, duration) starts a shake, replacing a running one; each frame of it moves the object
// to a random point within `shakeAmount` of rest and turns it by up to `shakeAmount` degrees,
// while the amount falls by 2 per second. When the time runs out the object is back exactly at
// rest. Nothing moves while the game's time scale is 0, and the shake resumes where it stopped.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class CameraShake : public engine::Component {
    OBOL_COMPONENT(CameraShake)
  public:
    float shakeDuration = 0;  ///< seconds left
    float shakeAmount = 0;

    void Shake(float strength, float duration);
    engine::Vec3 restPosition() const { return mRestPosition; }

    /// The rest position is the local position the object has when it is enabled.
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vec3 mRestPosition{0, 0, 0};
};

}  // namespace obol
