/*
 * Chooses on entry between a plain dash and a teleport kick, and useTeleportAttack carries that
 * choice through the later methods. The plain dash pays KiCost and slides by _forceVector; the
 * teleport pays its own price, places the fighter beside the opponent and kicks on the next
 * ExcuseState. LoadData must run first, as it supplies the costs, the speed and the hit used by
 * the kick.
 */
#include "fighters/states/CharacterDashState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/FighterEffectSpam.h"

namespace obol {

void CharacterDashState::LoadData() {
    stateData = Level().dashStateData;
    // This points into the level's own data, while stateData is a copy, so the pointer must be
    // loaded again when the level changes.
    hitHard = Level().FindHitData(HitDataIndexName::ATK_COMBO_4);
}

bool CharacterDashState::CanEnterState() {
    return _parent->KI() >= static_cast<float>(stateData.KiCost);
}

void CharacterDashState::EnterState() {
    BaseCharacter& f = *_parent;
    f.UpdateFacingEnemy();
    BaseCharacter* op = Opponent();
    if (op && op->stateID() == StateID::HitHardStateID && f.KI() >= kTeleportKickKi) {
        useTeleportAttack = true;
        Play("teleport_in", false);
        Sound(SoundIndex::TELEPORT);
        f.SetKI(f.KI() - kTeleportKickKi);
        engine::Vec3 o = op->transform()->position();
        float x = o.x + engine::Random::Range(-2.5f, 2.5f);
        float y = o.y + static_cast<float>(engine::Random::Range(-4, 4));
        // The position is set directly, so the mover's stage and spread rules do not act on this
        // jump.
        f.transform()->SetPosition({x, y, o.z});
        // The random offset can land on either side of the opponent, so the facing is worked out
        // again.
        f.UpdateFacingEnemy();
    } else {
        useTeleportAttack = false;
        Sound(SoundIndex::DASH);
        f.SetKI(f.KI() - static_cast<float>(stateData.KiCost));
        f.superHitHitCount = 0;
        // The human's fighter (P1) always dashes toward its opponent; for the computer's fighter
        // this gives 0, so its plain dash stays in place.
        IBattleCamera* cam = Camera();
        bool p1Right = cam && cam->P1IsOnTheRightSideOfP2();
        if (f.isFacingRight)
            _forceVector.x = !p1Right ? 0.5f * stateData.speed : 0.0f;
        else
            _forceVector.x = p1Right ? -0.5f * stateData.speed : 0.0f;
        _forceVector.y = 0;
        Play(DashAnimation(f.colorOfCharge), true);
    }
    _runStateTime = 0;
}

void CharacterDashState::ExcuseState() {
    _runStateTime += Dt();
    if (!useTeleportAttack) {
        // The factors combine to 2.5 times the speed: 40 gives a force of 20 and a dash of 100
        // units per second.
        MoveSelf(_forceVector * 5.0f * Dt());
        return;
    }
    // The flag limits the kick to one, though this method runs on every frame of the state.
    if (!hasAttacked) {
        hasAttacked = true;
        TeleportKick();
    }
}

void CharacterDashState::TeleportKick() {
    BaseCharacter* op = Opponent();
    if (!op) return;
    engine::Vec3 own = _parent->transform()->position();
    engine::Vec3 other = op->transform()->position();
    IBattleCamera* cam = Camera();
    float height = cam ? cam->CurrentHeightDifTweenTwoChar() : std::abs(own.y - other.y);
    float width = cam ? cam->CurrentWidthDiffTweenTwoChar() : std::abs(own.x - other.x);
    // The larger distance picks the kick: a height of 3 and a width of 2 give a vertical one, and
    // a tie gives a horizontal one.
    if (height > width)
        Play(own.y > other.y ? "basic_attack_kick_03" : "basic_attack_kick_05", false);
    else
        Play(own.x > other.x ? "basic_attack_kick_01" : "basic_attack_kick_07", false);
    Sound(SoundIndex::HIT_5);
    if (!hitHard) {
        engine::Log::Warning(
            "[CharacterDashState] {}: level has no ATK_COMBO_4 hit; the teleport kick deals none",
            _parent->name());
        return;
    }
    if (hitHard->hitFx && _parent->effectSpam) {
        if (engine::Transform* fx = _parent->effectSpam->SpawnTemplate(hitHard->hitFx))
            fx->SetPosition(other);
    }
    op->OnGetHit(*hitHard, other);
}

void CharacterDashState::CheckNextState() {
    float limit = useTeleportAttack ? kTeleportKickTime : stateData.endTime;
    if (_runStateTime <= limit) return;
    // The movement input is cleared before the change, so the idle state starts without a held
    // direction.
    Input().moveX = 0;
    Input().moveY = 0;
    _parent->ChangeState(_parent->idleState);
    useTeleportAttack = false;
    hasAttacked = false;
}

}  // namespace obol
