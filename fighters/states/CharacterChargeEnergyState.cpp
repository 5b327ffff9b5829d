/*
 * Counts down a wait, then fills the KI pool while charge is held, or spends KI on a level-up when
 * entered with a full pool. waitTime serves both the pause before charging and the earliest moment
 * a released button lets the fighter go idle. isActiveCharge and isMaxKi select the branch
 * ExcuseState takes, and ExitState turns the aura off whichever way the state is left.
 */
#include "fighters/states/CharacterChargeEnergyState.h"

#include "fighters/BaseCharacter.h"
#include "fighters/effects/FighterEffectSpam.h"

namespace obol {

void CharacterChargeEnergyState::AuraOff() {
    if (_parent->effectSpam)
        _parent->effectSpam->ShowAura(false, true, engine::Color::White(), engine::Color::White());
}

void CharacterChargeEnergyState::EnterState() {
    BaseCharacter& f = *_parent;
    StageClamp();
    isMaxKi = false;
    f.superHitHitCount = 0;
    if (f.IsMaxKi()) {
        // A pool below 100 KI cannot pay for a transformation even when it is full.
        if (f.isMaxPowerLevel() || f.KI() < kTransformKi) {
            isMaxKi = true;
            Play(AnimationIndex::IDLE, true);
            return;
        }
        f.SetKI(f.KI() - kTransformKi);
        f.PowerUpLevel();
        Play(AnimationIndex::TRANSFORM, false);
        Sound(SoundIndex::TRANSFORM);
        if (f.effectSpam) f.effectSpam->ActiveSuperAuraFX();
        waitTime = Level().chargeEnergyData.tranformTime;
        // The transformation uses the ordinary countdown: if charge is still held when it runs
        // out, charging begins.
        isActiveCharge = false;
        return;
    }
    Play(ChargeAnimation(f.colorOfCharge), true);
    waitTime = Level().chargeEnergyData.waitTime;
    isActiveCharge = false;
}

void CharacterChargeEnergyState::ExcuseState() {
    BaseCharacter& f = *_parent;
    if (isMaxKi) {
        // The countdown goes on while the fighter idles with a full pool, since CheckNextState
        // needs it at 0 or below to leave.
        waitTime -= Dt();
        f.UpdateFacingEnemy();
        return;
    }
    if (isActiveCharge) {
        if (!f.IsMaxKi()) {
            // The gain is per second: a recoverySpd of 20 adds 10 KI in half a second.
            f.SetKI(f.KI() + Dt() * Level().chargeEnergyData.recoverySpd);
        } else {
            isMaxKi = true;
            AuraOff();
            Play(AnimationIndex::IDLE, true);
        }
        f.UpdateFacingEnemy();
        return;
    }
    if (waitTime < 0) {
        isActiveCharge = true;
        Shake(0.7f, 0.3f);
        Play(ChargeAnimation(f.colorOfCharge), true);
        if (f.effectSpam) f.effectSpam->ShowAura(true, Grounded(), Level().kiColor, Level().kiColor2);
    }
    waitTime -= Dt();
    f.UpdateFacingEnemy();
}

void CharacterChargeEnergyState::CheckNextState() {
    Controller& in = Input();
    BaseCharacter& f = *_parent;
    if (in.blockPress) return f.ChangeState(f.counterState);
    if (in.ki || in.ultimate) {
        if (f.ultimateSkillState->CanEnterState()) {
            f.ChangeState(f.ultimateSkillState);
            if (f.BattleInfo) f.BattleInfo->AssistPerson();
        }
        // The press is used up even when the ultimate cannot start, so attack, dash and the idle
        // exit are not tested in that frame.
        return;
    }
    if (in.attack) return f.ChangeState(f.superSkillState);
    if (in.charge) {
        if (in.dash && f.dashState->CanEnterState()) f.ChangeState(f.dashState);
        return;
    }
    // Letting go of charge during the wait does not leave at once; the fighter stays until the
    // countdown ends.
    if (waitTime <= 0) f.ChangeState(f.idleState);
}

void CharacterChargeEnergyState::ExitState() {
    AuraOff();
}

}  // namespace obol
