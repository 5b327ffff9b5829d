#pragma once
// PellumShot: marks a HomingMissileBlast as a marked bullet of the marked-shot volley. With the
// blast's isPelLumShot set, a hit during the owner's ultimate stuns the opponent and reports the
// stun to the owner's own volley controller (a skill object of the same owner that implements
// MarkedShotStunReport).
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class PellumShot : public engine::Component {
    OBOL_COMPONENT(PellumShot)
};

/// What a volley controller implements to hear that one of its marked bullets stunned the target.
class MarkedShotStunReport {
  public:
    virtual ~MarkedShotStunReport() = default;
    virtual void BulletStunnedTarget() = 0;
};

}  // namespace obol
