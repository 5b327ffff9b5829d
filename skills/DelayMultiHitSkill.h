#pragma once
// DelayMultiHitSkill: an ultimate's damage area that does not move by itself and hits at a list
// of times. At each listed time after its owner is known it casts its collider's box once and
// hits every hurt box inside it, the last check with the bigger hit. Its checks also clear
// blasts ("KI_BLAST") and answer a beam ("KI_BEAM") of either fighter with an end notice to the
// owner's ultimate state. It may keep its offset to a target object (with followOpponent, the
// opponent), and it destroys itself as soon as its owner leaves the ultimate state.
//
// It is made from its template by whoever fires it (the ultimate state's timed projectile list,
// or a controller) and started with StartSkill(owner). Checks whose time has not come when the
// ultimate ends never run.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/HitData.h"
#include "skills/BaseSkill.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace obol {

class DelayMultiHitSkill : public BaseSkill {
    OBOL_COMPONENT(DelayMultiHitSkill)
  public:
    /// Seconds after the owner is known at which the box is cast, one entry per check.
    std::vector<float> HitCheckTime;
    /// Playback speed of the particle effects under the area; the engine's particle systems
    /// have one speed, so any other value is logged and left out.
    float PlaybackSpeed = 1;
    /// The last check deals the big hit.
    bool BigHitAtLast = true;
    /// The checks clear blasts and react to beams.
    bool HitOtherBlast = true;
    /// Destroy the area when a victim is dead after a hit.
    bool AutoDestroyIfEnemyDie = false;
    /// Template value: at its start the area follows the owner's opponent (FollowHitTarget).
    bool followOpponent = false;

    /// ULTIMATE_MOVE_1: every check but a big last one; ULTIMATE_MOVE_0: the big last hit. Both
    /// are the owner's level data, set at the start; null when the level lacks them.
    const HitData* hitNormal = nullptr;
    const HitData* hitData = nullptr;
    std::vector<bool> hitChecked;
    float currentTime = 0;
    engine::Ref<engine::Collider2D> hitCollider;
    engine::Ref<engine::Transform> followTarget;
    engine::Vec3 followOffset{0, 0, 0};

    void Awake() override;
    void Update() override;

    /// Seconds a hit effect copy lives (longer than any hit effect shows).
    static constexpr float kHitFxLifeTime = 2.0f;

    /// Base start (owner, target mask), then both hits from the owner's level; with
    /// followOpponent the area follows the opponent from here on.
    void StartSkill(BaseCharacter* newOwner) override;
    /// One check: id is the index into HitCheckTime.
    void CheckHit(int id);
    /// From now on the area keeps its present offset to target (z = 0); none stops following.
    void FollowHitTarget(engine::Transform* target);

  private:
    void Hit(BaseCharacter* victim, engine::Vec2 point, bool big);

    bool mLoggedNoHit = false;
    // CheckHit's, kept between checks
    std::vector<engine::RaycastHit2D> mHits;
    std::vector<std::pair<engine::Ref<BaseCharacter>, engine::Vec2>> mVictims;
};

}  // namespace obol
