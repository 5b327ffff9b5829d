#include "battle/stage/MovingCloud.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MovingCloud)

void MovingCloud::DescribeFields(engine::ComponentType<MovingCloud>& t) {
    t.Ref("TargetPoint", &MovingCloud::TargetPoint).Field("MovingTime", &MovingCloud::MovingTime);
}

void MovingCloud::Start() {
    engine::Vec3 p = transform()->position();
    engine::Transform* target = TargetPoint.get();
    float tx = target ? target->position().x : 0.0f;
    mStartPos = {-tx, p.y, p.z};
    mTargetPos = {tx, p.y, p.z};
    mTotalDistance = glm::length(mTargetPos - mStartPos);
    // Both ends on one point (or no target, or no time to cross) would divide by zero: such a
    // cloud keeps its place.
    mMoves = mTotalDistance > 0 && MovingTime > 0;
    if (!mMoves) {
        engine::Log::Warning("[MovingCloud] '{}' has no distance or time to cross; it stays", name());
        mCurrentTime = 0;
        return;
    }
    mCurrentTime = glm::length(p - mStartPos) / mTotalDistance;
}

void MovingCloud::Update() {
    if (!mMoves) return;
    mCurrentTime = std::fmod(mCurrentTime + engine::Time::deltaTime / MovingTime, 1.0f);
    transform()->SetPosition(mStartPos + (mTargetPos - mStartPos) * mCurrentTime);
}

}  // namespace obol
