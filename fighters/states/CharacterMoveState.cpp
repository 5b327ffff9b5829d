/*
 * Moves the fighter by easing a stored velocity toward the stick's target and handing the
 * resulting step to the mover. ExcuseState corrects the position first, then Walk steps, updates
 * the facing and picks the animation from it. CheckNextState gives actions priority over returning
 * to idle.
 */
#include "fighters/states/CharacterMoveState.h"

#include <algorithm>
#include <cmath>

#include "fighters/BaseCharacter.h"
#include "game/stage/MapInfo.h"

namespace obol {

void CharacterMoveState::LoadData() {
    moveSpeed = Level().moveSpd;
}

void CharacterMoveState::EnterState() {
    // Starting from the mover's velocity lets the easing continue from the speed the fighter
    // already has.
    _velocity = MoverVelocity();
    _parent->superHitHitCount = 0;
    SetPlaySpeed(1);
}

void CharacterMoveState::ExcuseState() {
    StageClamp();
    if (MapInfo* map = Stage(*_parent)) {
        engine::Vec3 p = _parent->transform()->position();
        if (p.x <= map->left) p.x = map->left + 1;
        if (p.x >= map->right) p.x = map->right - 1;
        if (p.y <= map->ground) p.y = map->ground + 1;
        _parent->transform()->SetPosition(p);
    }
    Walk({Input().moveX, Input().moveY});
}

void CharacterMoveState::Walk(engine::Vec2 stick) {
    // A step of 0.02 s gives 0.02 * 20 = 0.4, closing 40% of the gap; from 0.05 s on the cap of 1
    // lands on the target without overshooting.
    float factor = std::min(1.0f, Dt() * smoothedMovementFactor);
    float targetX = stick.x * moveSpeed.x;
    _velocity.x = _velocity.x + (targetX - _velocity.x) * factor;
    // Moving vertically toward the opponent is a little faster.
    float opY = _parent->GetOpDirection().y;
    bool towardOpponent = (stick.y < 0 && opY < 0) || (stick.y > 0 && opY > 0);
    float targetY = towardOpponent ? stick.y * (moveSpeed.y + 50) : stick.y * moveSpeed.y;
    _velocity.y = _velocity.y + (targetY - _velocity.y) * factor;
    MoveSelf(_velocity * Dt());
    // Reading the velocity back makes the next easing start from what the mover reports, not from
    // the speed requested.
    _velocity = MoverVelocity();
    _parent->UpdateFacingEnemy();

    // Equal axes count as horizontal, and a centred stick matches neither branch, so the current
    // animation stays.
    if (std::abs(stick.x) >= std::abs(stick.y) && stick.x != 0) {
        bool forward = (stick.x > 0 && _parent->isFacingRight) || (stick.x < 0 && !_parent->isFacingRight);
        Play(forward ? AnimationIndex::MOVE_FORWARD : AnimationIndex::MOVE_BACK, true);
    } else if (std::abs(stick.y) > std::abs(stick.x)) {
        if (stick.y > 0)
            Play(AnimationIndex::MOVE_UP, true);
        else if (Grounded())
            Play(AnimationIndex::IDLE, false);
        else
            Play(AnimationIndex::MOVE_DOWN, true);
    }
}

void CharacterMoveState::CheckNextState() {
    Controller& in = Input();
    BaseCharacter& f = *_parent;
    // Blocking and charging need the ground here, unlike in idle; in the air these buttons fall
    // through to the next rows.
    if (in.blockHold && Grounded()) return f.ChangeState(f.blockState);
    if (in.charge && Grounded()) return f.ChangeState(f.chargeEnergyState);
    if (TryDashOrBlast()) return;
    if (in.attack) return f.ChangeState(f.atkComboState[0]);
    if (in.teleport) return TeleportOrSwitch();
    if (in.moveX == 0 && in.moveY == 0) f.ChangeState(f.idleState);
}

}  // namespace obol
