#pragma once
// MovingCloud: drifts a cloud from -x to +x of its target point (mirrored about the world's
// x = 0) in MovingTime seconds of scaled time, then jumps back to -x and drifts again. A cloud
// placed between the two ends starts where it stands.
//   { "type": "MovingCloud", "TargetPoint": "../CloudBound", "MovingTime": 90 }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class MovingCloud : public engine::Component {
    OBOL_COMPONENT(MovingCloud)
  public:
    engine::Ref<engine::Transform> TargetPoint;
    float MovingTime = 10.0f;

    engine::Vec3 mStartPos{0, 0, 0};
    engine::Vec3 mTargetPos{0, 0, 0};
    float mTotalDistance = 0;
    /// Fraction of the way from mStartPos to mTargetPos, 0..1.
    float mCurrentTime = 0;

    void Start() override;
    void Update() override;

  private:
    /// False when the ends coincide (target at x = 0, or no target): the cloud stays put.
    bool mMoves = false;
};

}  // namespace obol
