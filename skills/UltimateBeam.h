#pragma once
// UltimateBeam: the energy beam of the energy-wave ultimates, a pooled damage object (entry 0 of
// its owner's ultimate damage objects). A controller activates it at the owner's hands, turns
// it the way the owner faces and starts it; from then on it works alone.
//
// Its trigger box grows forward along its right axis (the back edge stays) until it touches the
// opposing fighter. It clears every KI blast it touches, its own side's too (indestructible ones
// pass). Touching a beam before it has found a victim ends its owner's ultimate. On the victim it
// lands ten ULTIMATE_MOVE_0 hits, vortexDelayHitTime apart, then the hard ULTIMATE_MOVE_1 hit
// 0.025 s later, and resets. It also resets and goes home on the first frame its owner is out of
// the ultimate.
//
// Reset (for the next firing): hitTarget and skillEnded cleared, the box back to the size and
// offset it had when it was made.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/CharacterInfo.h"
#include "fighters/data/HitData.h"
#include "skills/BaseSkill.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SkeletonAnimation;
}  // namespace engine

namespace obol {

class UltimateBeam : public BaseSkill {
    OBOL_COMPONENT(UltimateBeam)
  public:
    /// The hard hit's delay after the tenth normal one.
    static constexpr float kHardHitDelay = 0.025f;
    static constexpr int kNormalHits = 10;

    float vortexDelayHitTime = 0.05f;
    engine::Ref<engine::SkeletonAnimation> animator;
    /// The look follows the owner's charge colour (animation "bullet_skill_vortex_<colour>").
    bool canChangeColor = false;
    /// Turned toward the opponent at start (the right axis at its position).
    bool aimAtTarget = false;
    /// The box's front edge moves 10 x this many local units a second while it grows.
    float colliderExpandRate = 0;
    bool hitTarget = false;
    bool skillEnded = false;
    /// A controller has enlarged this pooled beam once; kept for the whole battle.
    bool scaled = false;
    engine::Ref<engine::BoxCollider2D> boxColl;
    engine::Vec2 colliderOrgnOffset{0, 0};
    engine::Vec2 colliderOrgnSize{0, 0};
    const HitData* hitNormal = nullptr;
    const HitData* hitHard = nullptr;

    /// The animation name for a charge colour (yellow for any unknown value).
    static std::string AnimationFor(chargeColor colour);

    void Awake() override;
    /// Activation does not clear IsStarted for a beam.
    void OnActivated() override {}
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    /// Base start, the colour, the ultimate's SkillId, the two hits, the optional aim.
    void StartSkill(BaseCharacter* newOwner) override;
    /// Cleared by another skill: resets (box, hitTarget, skillEnded) and goes home.
    void GetDestroy() override;
    /// One pooled ultimate hit effect at (x, y, 0); nothing when all are busy.
    void SpawnHitEffect(float x, float y);
    /// Sends an owner that is still casting back to idle (not one reeling from a hit or frozen)
    /// and resets the beam.
    void AboutToBeDestroyed();

  private:
    void ContactTest(engine::Collider2D* other);
    /// Clears a KI blast other stands for; true when it did.
    bool ClearBlast(engine::Collider2D* other);
    void ResetBeam();
    engine::Routine CRHitTarget(engine::Ref<BaseCharacter> victim);
    /// The victim takes hit (skipped when the level has none) and the camera shakes.
    void Strike(BaseCharacter* victim, const HitData* hit);

    double mHitStart = 0;  ///< game time of the contact
    bool mLoggedNoHit = false;
};

}  // namespace obol
