#pragma once
// HomingMissileBlast: the flying damage object of every fighter's normal skill, and, with other
// settings on the object, of several ultimates (held orbs, giant energy balls, marked bullets).
//
// A pooled blast is parked inactive; the normal-skill state (or a controller) activates it, sets
// initDone, starts it and aims its right axis at the opponent. From then on it flies along its
// right axis, may steer toward the opponent, box-casts its own collider every frame, clears
// opposing blasts, hits the opponent once and goes back to the pool by deactivating. It also
// goes back 4 s after its start and when no camera sees it any more.
//
// Timers count down only while positive and act once they drop below 0: a timer that starts at
// exactly 0 never runs out. homeAtTarget and both homing timers keep their values from one
// flight to the next.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/HitData.h"
#include "fighters/data/TemplateRef.h"
#include "skills/BaseSkill.h"

namespace engine {
class Collider2D;
class CircleCollider2D;
}  // namespace engine

namespace obol {

class MapInfo;

enum class homingMissleType : int32_t { normalKi = 0, ombraFireBall = 1 };
inline constexpr std::pair<homingMissleType, const char*> homingMissleTypeNames[] = {
    {homingMissleType::normalKi, "normalKi"}, {homingMissleType::ombraFireBall, "ombraFireBall"}};
OBOL_JSON_ENUM(homingMissleType)

class HomingMissileBlast : public BaseSkill {
    OBOL_COMPONENT(HomingMissileBlast)
  public:
    /// The turn from the flight direction to the object's up axis, degrees.
    static constexpr float RotationOffset = 90.0f;
    /// Seconds after a start at which the blast puts itself away.
    static constexpr float kAutoDisableTime = 4.0f;

    engine::Ref<MapInfo> mapInfo;
    float moveSpeed = 500;  ///< this frame's speed, rewritten every frame
    float lifeTime = 5;
    float RandomAngle = 0;    ///< half-width of the random turn of the first aim, degrees
    float RotationSpeed = 5;  ///< steering: interpolation factor per second
    float oneTenthMoveSpeed = 0;
    float originalSpeed = 0;
    bool useCollider = false;
    int32_t hitTime = 1;
    int32_t orgnHitTime = 1;
    bool isUltimateMove = false;
    bool isNimbusBall = false;
    float homingTimer = 0;     ///< straight phase: seconds until steering resumes; 0 = never
    bool homeAtTarget = true;  ///< steering is on
    bool hasChild = false;
    engine::Ref<engine::GameObject> nimbusCollisionChild;
    float offHomingTimer = 0;  ///< steering phase: seconds until steering stops; 0 = never
    float orgnOffHomingTimer = 0;
    homingMissleType homingType = homingMissleType::normalKi;
    engine::Vec2 enemyLastKnownLocation{0, 0};
    /// Not shown itself: when set, a hit may stun and takes the ultimate hit effects.
    TemplateRef hitFx;
    bool cannotBeDestroyed = false;
    bool dieWhenOutOfHit = false;
    bool immobile = false;
    float immobileTimer = 0;
    float orgnImmobileTimer = 0;
    bool isPelLumShot = false;
    bool canStun = false;
    float currrentHitTime = 0;
    bool noLongerHasHit = false;
    bool hitSth = false;
    float curMoveSpeed = 500;  ///< the cruising speed
    engine::Ref<BaseCharacter> caster;
    engine::Ref<engine::Collider2D> hitCollider;
    /// The hit this object deals (the owner's level data); null when the level lacks it.
    const HitData* hitData = nullptr;
    const HitData* hitHard = nullptr;
    engine::Vec2 moveDirection{0, 0};
    engine::Ref<engine::CircleCollider2D> sphereColl;
    float originalColliderSize = 0;
    float colliderExpandingTime = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override { mAutoDisable = 0; }
    void OnBecameInvisible() override;
    /// Trigger contacts: a giant ball clears opposing skills it touches; a repeated-hit object
    /// (or one with useCollider) starts its hit sequence on the first hurt box of another fighter.
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnContact(other, true); }
    void OnTriggerStay2D(engine::Collider2D* other) override { OnContact(other, false); }

    /// Arms the object for one flight: base start, the 4 s routine (an earlier one is stopped
    /// first), the hit data, the speeds; an unarmed object (initDone false) then deactivates;
    /// an armed one aims at the opponent, turned by up to RandomAngle.
    void StartSkill(BaseCharacter* newOwner) override;
    /// Deactivates the object (back to its pool).
    void GetDestroy() override;
    /// The per-frame box cast: clears opposing blasts and hits the opponent's hurt box.
    void CheckHit();
    /// Shows the first free entry of list at (x, y, z); nothing when every entry is busy.
    void SpawnHitFx(float x, float y, float z, const std::vector<engine::Ref<engine::GameObject>>& list);
    /// Resets a giant ball for its next use (not immobileTimer: the controller sets that).
    void ReloadNimbus();
    /// Starts the trigger-started hit sequence against victim: four plain hits 0.15 s apart
    /// (skipped, after one frame, once the victim is dead) and a final breaking hit. hitPosition
    /// is not used.
    void MultiHit(BaseCharacter* victim, engine::Vec3 hitPosition);

    /// Seconds between two plain hits of MultiHit, and of overlap per repeated hit.
    static constexpr float kMultiHitGap = 0.15f;
    static constexpr float kRepeatedHitGap = 0.05f;

    bool IsAutoDisableRunning() const { return mAutoDisable != 0; }

  private:
    engine::Routine CRAutoDisable();
    void Fly(float dt);
    void WaitInPlace(float dt);
    void HitHurtBox(BaseCharacter* victim, engine::Vec2 point);
    void RepeatedHit(BaseCharacter* victim, engine::Vec2 point);
    void OnContact(engine::Collider2D* other, bool entering);
    engine::Routine CRMultiHit(engine::Ref<BaseCharacter> victim);
    /// The victim takes hit at this object's position; the camera shakes; the owner plays
    /// sound; when hitFx is set a pooled ultimate hit effect shows at fxAt.
    void DealUltimateHit(BaseCharacter* victim, const HitData& hit, float shake, SoundIndex sound,
                         engine::Vec2 fxAt);
    /// The hit to deal: hitData, or an empty hit (logged once) when the level has none.
    const HitData& HitToDeal();

    engine::RoutineId mAutoDisable = 0;
    bool mLoggedNoHit = false;
    std::vector<engine::RaycastHit2D> mHits;  // CheckHit's, kept between frames
};

}  // namespace obol
