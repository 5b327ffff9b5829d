#pragma once
// FighterMoveController2D: moves one fighter. Fighters are not simulated: every state and skill
// computes its step (speed x frame time) and hands it here. The mover shortens, reverses or
// cancels the step so that the fighter stays inside the stage's limits and does not drift too far
// from its opponent, applies it to the fighter's root and remembers the velocity. Once per frame
// it works out the contact flags against the stage (grounded, walls, sky).
//
// Set-up: the mover wakes after the stage (the object tagged "MAP" with its MapInfo) is in the
// scene, on a fighter root whose child "BODY" carries the capsule hurt box. Where the two
// fighters stand comes from the battle camera (IBattleCamera); without one the spread rules see
// the fighters together (no spread limit applies) and only the stage limits act.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/move/CharacterCollisionState2D.h"

namespace obol {

class MapInfo;
class BaseCharacter;

class FighterMoveController2D : public engine::Component {
    OBOL_COMPONENT(FighterMoveController2D)
  public:
    /// The contact margin, in world units.
    static constexpr float checkMapValue = 2.0f;
    /// Above this height difference between the fighters the vertical spread rules apply.
    static constexpr float kMaxHeightSpread = 127.5f;
    /// The widest horizontal distance the fighters may keep, by the camera's aspect ratio.
    static float SpreadLimit(float aspect);

    /// Layers of the opponent's body; only the attack step looks at them. Set by the shell.
    uint32_t EnemyMask = 0;

    /// A step the fighter makes by itself (`move` true: walking, dashing, sliding in guard, skill
    /// dashes), a pushed step (`move` false: knock-back) or a falling corpse's (`dead_` true).
    /// The step is applied at once; velocity = step / frame time when the frame time is above 0.
    void move(engine::Vec2 deltaMovement, bool move, bool dead_);
    /// A pushed step: move(step, false, false).
    void move(engine::Vec2 deltaMovement) { this->move(deltaMovement, false, false); }
    /// An attack step: a self-made step that also stops the fighter's front at the opponent's
    /// body (a fighter already inside it does not move).
    void moveATK(engine::Vec2 deltaMovement);

    /// The body's capsule, the fighter's hurt box (the battle camera frames with it).
    engine::CapsuleCollider2D* PhysicCollider() const { return bodyBoxCollider.get(); }
    /// World size of the body's bounds, taken when the mover woke.
    engine::Vec2 colliderSize() const { return mColliderSize; }
    void SetColliderSize(engine::Vec2 size) { mColliderSize = size; }
    engine::Vec2 velocity() const { return mVelocity; }
    const CharacterCollisionState2D& collisionState() const { return mCollisionState; }
    /// The stage found when the mover woke, or null.
    MapInfo* stage() const { return mapInfo.get(); }

    bool isGrounded() const { return mCollisionState.below; }
    bool becameGroundedThisFrame() const { return mCollisionState.becameGroundedThisFrame; }
    bool wasGroundedLastFrame() const { return mCollisionState.wasGroundedLastFrame; }
    bool hitWall() const { return mCollisionState.left || mCollisionState.right; }
    bool hitSky() const { return mCollisionState.above; }

    void Awake() override;
    /// The per-frame contact update (only while the mover is enabled).
    void Update() override;

  private:
    float HorizontalRule(float dx, bool selfMade) const;
    float VerticalRule(float dy, bool selfMade, bool dead) const;
    engine::Vec2 BodyStop(engine::Vec2 step) const;
    engine::Vec2 CapsuleHalfSize() const;
    bool IsHumanFighter() const;
    void Apply(engine::Vec2 step);

    engine::Ref<MapInfo> mapInfo;
    engine::Ref<engine::CapsuleCollider2D> bodyBoxCollider;
    engine::Ref<BaseCharacter> character;
    CharacterCollisionState2D mCollisionState;
    engine::Vec2 mColliderSize{0, 0};
    engine::Vec2 mVelocity{0, 0};
};

}  // namespace obol
