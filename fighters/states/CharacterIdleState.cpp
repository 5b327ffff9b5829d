/*
 * Holds the fighter inside the stage and facing its opponent until an input selects another state.
 * The tests in CheckNextState run in priority order, and a successful change returns at once so
 * that one call starts one action.
 */
#include "fighters/states/CharacterIdleState.h"

#include "fighters/BaseCharacter.h"

namespace obol {

void CharacterIdleState::EnterState() {
    StageClamp();
    SetPlaySpeed(1);
    if (Grounded())
        Play("idle_stand", true);
    else
        Play(AnimationIndex::IDLE, true);
    ExcuseState();
    _parent->superHitHitCount = 0;
}

void CharacterIdleState::ExcuseState() {
    _parent->UpdateFacingEnemy();
    StageClamp();
}

void CharacterIdleState::CheckNextState() {
    Controller& in = Input();
    BaseCharacter& f = *_parent;
    if (in.blockHold) return f.ChangeState(f.blockState);
    if (in.charge) return f.ChangeState(f.chargeEnergyState);
    // A refused ultimate falls through to the rows below, whereas a refused dash or blast ends the
    // checks.
    if (in.ultimate && f.ultimateSkillState->CanEnterState()) {
        f.ChangeState(f.ultimateSkillState);
        if (f.BattleInfo) f.BattleInfo->AssistPerson();
        return;
    }
    // assist_ultimate (between dash and KI) has no effect with one fighter per side.
    if (TryDashOrBlast()) return;
    if (in.attack) return f.ChangeState(f.atkComboState[0]);
    if (in.moveX != 0 || in.moveY != 0) return f.ChangeState(f.moveState);
    if (in.teleport) TeleportOrSwitch();
}

}  // namespace obol
