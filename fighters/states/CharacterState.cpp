/*
 * Gives the fighter states one guarded route to the mover, animator, sound, camera and level data.
 * Most helpers forward to a part owned by _parent and fall back to a neutral result when that part
 * is absent. The input snapshot is the exception: Input dereferences it directly, so it must exist
 * before a state reads it. TryDashOrBlast and TeleportOrSwitch hold the transitions that idle and
 * move share.
 */
#include "fighters/states/CharacterState.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/GhostEffectSkeleton.h"
#include "fighters/move/FighterMoveController2D.h"
#include "game/audio/AudioHandle.h"
#include "game/stage/MapInfo.h"

namespace obol {

MapInfo* CharacterState::Stage(const BaseCharacter& fighter) {
    // The stage comes through the mover, so a fighter without one has no stage and StageClamp
    // leaves it where it is.
    return fighter.physicHandler ? fighter.physicHandler->stage() : nullptr;
}

void CharacterState::StageClamp(BaseCharacter& fighter) {
    MapInfo* map = Stage(fighter);
    if (!map) return;
    engine::Vec3 p = fighter.transform()->position();
    // The new position lies past the tested limit, so the next call does not trigger again: with
    // ground at 0 a fighter at 0 goes to 5, and with right at 100 one at 99 goes to 97.
    if (p.y <= map->ground) p.y = map->ground + 5;
    if (p.x >= map->right - 1) p.x = map->right - 3;
    if (p.x <= map->left + 1) p.x = map->left + 3;
    fighter.transform()->SetPosition(p);
}

int CharacterState::ChargeAnimation(chargeColor color) {
    switch (color) {
        case chargeColor::green:
            return AnimationIndex::CHARGE_GREEN;
        case chargeColor::pink:
            return AnimationIndex::CHARGE_PINK;
        case chargeColor::blue:
            return AnimationIndex::CHARGE_BLUE;
        case chargeColor::orange:
            return AnimationIndex::CHARGE_ORANGE;
        case chargeColor::purple:
            return AnimationIndex::CHARGE_PURPLE;
        case chargeColor::red:
            return AnimationIndex::CHARGE_RED;
        default:
            return AnimationIndex::CHARGE_YELLOW;
    }
}

int CharacterState::DashAnimation(chargeColor color) {
    switch (color) {
        case chargeColor::green:
            return AnimationIndex::DASH_GREEN;
        case chargeColor::pink:
            return AnimationIndex::DASH_PINK;
        case chargeColor::blue:
            return AnimationIndex::DASH_BLUE;
        case chargeColor::orange:
            return AnimationIndex::DASH_ORANGE;
        case chargeColor::purple:
            return AnimationIndex::DASH_PURPLE;
        case chargeColor::red:
            return AnimationIndex::DASH_RED;
        default:
            return AnimationIndex::DASH_YELLOW;
    }
}

engine::Vec2 CharacterState::Normalized(engine::Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // The threshold avoids dividing by a length near zero, as when two fighters share a position;
    // callers then get no direction instead of huge or invalid values.
    return len > 1e-5f ? v / len : engine::Vec2{0, 0};
}

void CharacterState::SetRight(engine::Transform* t, engine::Vec2 dir) {
    if (!t) return;
    // The angle is in degrees: (0, 1) gives 90 and (-1, 0) gives 180. A zero direction sets the
    // rotation to 0 and does not keep the previous one.
    t->SetRotation((dir.x == 0 && dir.y == 0) ? 0.0f : std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg);
}

const CharacterInfo& CharacterState::Level() const {
    // A fighter without levels (only bare test fighters) plays with empty data.
    static const CharacterInfo kNoLevel;
    // The fallback is static because the function returns a reference, which must stay valid after
    // the call.
    return _parent->levelPowerInfo.empty() ? kNoLevel : _parent->currentPowerData();
}
Controller& CharacterState::Input() const {
    return *_parent->inputCtr;
}
BaseCharacter* CharacterState::Opponent() const {
    return _parent->Opponent();
}

StateID CharacterState::OpponentStateID() const {
    BaseCharacter* op = Opponent();
    // CharacterDeadState is built with NullStateID too, so this value alone does not tell a
    // missing opponent from a knocked-out one.
    return op ? op->stateID() : StateID::NullStateID;
}

float CharacterState::Dt() const {
    return engine::Time::deltaTime;
}

bool CharacterState::Grounded() const {
    // Without a mover (a bare test fighter) the fighter counts as standing.
    return _parent->physicHandler ? _parent->physicHandler->isGrounded() : true;
}

void CharacterState::Play(int id, bool loop) {
    _parent->PlayAnimation(id, loop, false);
}
void CharacterState::Play(const std::string& name, bool loop) {
    _parent->PlayAnimation(name, loop, false);
}

void CharacterState::SetPlaySpeed(float speed) {
    if (auto* a = _parent->Animator()) a->SetPlaySpeed(speed);
}

void CharacterState::Sound(SoundIndex index) {
    if (_parent->audioHandle) _parent->audioHandle->PlaySound(index);
}

void CharacterState::RunGhost() {
    if (_parent->ghostEffect) _parent->ghostEffect->RunGhostFx(Level().ghostColor);
}

void CharacterState::StopGhost() {
    if (_parent->ghostEffect) _parent->ghostEffect->StopGhostFx();
}

IBattleCamera* CharacterState::Camera() {
    return IBattleCamera::Current();
}

void CharacterState::Shake(float strength, float duration) {
    if (IBattleCamera* cam = Camera()) cam->Shake(strength, duration);
}

void CharacterState::MoveSelf(engine::Vec2 step) {
    if (_parent->physicHandler) _parent->physicHandler->move(step, true, false);
}

void CharacterState::Push(engine::Vec2 step) {
    // Knock-back omits the two flags that MoveSelf passes, so a state must choose the helper by
    // the kind of motion and not treat them as interchangeable.
    if (_parent->physicHandler) _parent->physicHandler->move(step);
}

void CharacterState::MoveAtk(engine::Vec2 step) {
    if (_parent->physicHandler) _parent->physicHandler->moveATK(step);
}

engine::Vec2 CharacterState::MoverVelocity() const {
    return _parent->physicHandler ? _parent->physicHandler->velocity() : engine::Vec2{0, 0};
}

bool CharacterState::TryDashOrBlast() {
    Controller& in = Input();
    BaseCharacter& f = *_parent;
    // Dash wins when both buttons are down, and a refused dash still returns true, so the KI press
    // is not tried in that call.
    if (in.dash) {
        if (f.dashState->CanEnterState()) f.ChangeState(f.dashState);
        return true;
    }
    if (in.ki) {
        if (f.normalSkillState->CanEnterState()) f.ChangeState(f.normalSkillState);
        return true;
    }
    return false;
}

void CharacterState::TeleportOrSwitch() {
    BaseCharacter& f = *_parent;
    // Asking CanEnterState first keeps the side switch as a fallback; with no BattleInfo the press
    // has no effect.
    if (f.teleportState->CanEnterState())
        f.ChangeState(f.teleportState);
    else if (f.BattleInfo)
        f.BattleInfo->SwitchCharacter(0, true);
}

}  // namespace obol
