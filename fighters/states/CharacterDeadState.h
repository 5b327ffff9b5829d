#pragma once
// CharacterDeadState: the knocked-out fighter. In the air the body falls (drifting away from the
// opponent when it faced left); on the ground it is slammed down at once. Once it rests below the
// stage's resting height the visual body is detached and left lying there. Nothing leaves this
// state by itself: the battle ends or the revive restores the fighter (and sets `reborn`).
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterDeadState : public CharacterState {
  public:
    /// World height below which a body rests.
    static constexpr float kRestHeight = 10;
    /// The air drift of a body that faced left, units per second.
    static constexpr float kDrift = 500;

    explicit CharacterDeadState(BaseCharacter* parent) : CharacterState(StateID::NullStateID, parent) {}
    void ExcuseState() override;
    void EnterState() override;

    float gravity = 1500;
    float friction = 300;
    engine::Vec2 _velocity{0, 0};
    engine::Ref<engine::Transform> child;
    bool childDetached = false;
    bool spawnedGroundedFx = false;
    engine::Vec3 RIPposition{0, 0, 0};
    bool RIPposLocated = false;
    bool reborn = false;
};

}  // namespace obol
