#pragma once
// The computer fighter's action states. Each derives from the human's state of the same action
// and keeps all of its behaviour except where that state reads the touch input: there the computer
// variant asks its brain (AIControl) instead. NpcControl's state set-up builds these in place of
// the human's idle, move, combo, teleport, dash, block, counter, charge, normal skill, ultimate,
// super skill and the two hit reactions; dead, win and the assist states are shared.
#include "engine/math/Vector.h"
#include "fighters/states/CharacterAtkComboState.h"
#include "fighters/states/CharacterBlockState.h"
#include "fighters/states/CharacterChargeEnergyState.h"
#include "fighters/states/CharacterCounterState.h"
#include "fighters/states/CharacterDashState.h"
#include "fighters/states/CharacterHitHardState.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "fighters/states/CharacterIdleState.h"
#include "fighters/states/CharacterMoveState.h"
#include "fighters/states/CharacterNormalSkillState.h"
#include "fighters/states/CharacterSuperSkillState.h"
#include "fighters/states/CharacterTeleportState.h"
#include "fighters/states/CharacterUltimateSkillState.h"

namespace obol {

class AIControl;

/// Thinks every frame (IdleStateThinking).
class NPCIdleState : public CharacterIdleState {
  public:
    NPCIdleState(BaseCharacter* parent, AIControl* ai) : CharacterIdleState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

/// Walks along moveDirection, which the brain sets every frame. The direction keeps its last value
/// between walks: the first frame of a new walk steps along the previous one.
class NPCMoveState : public CharacterMoveState {
  public:
    NPCMoveState(BaseCharacter* parent, AIControl* ai) : CharacterMoveState(parent), aiControl(ai) {}
    void CheckNextState() override;
    void ExcuseState() override;
    AIControl* aiControl;
    engine::Vec2 moveDirection{0, 0};
};

/// Never chains early: once the step's run time passes endTime and its animation has played to
/// the end, the brain decides what follows (idle when it declines).
class NPCAtkComboState : public CharacterAtkComboState {
  public:
    NPCAtkComboState(BaseCharacter* parent, int comboIndex, AIControl* ai)
        : CharacterAtkComboState(parent, comboIndex), aiControl(ai) {}
    void CheckNextState() override;
    void EnterState() override;
    AIControl* aiControl;
};

/// The computer guards only when put into its guard from outside (skills), for blockTime.
class NPCBlockState : public CharacterBlockState {
  public:
    NPCBlockState(BaseCharacter* parent, AIControl* ai) : CharacterBlockState(parent), aiControl(ai) {}
    void CheckNextState() override;
    /// The human's reaction (face the opponent), then the brain may leave the guard.
    void ReloadState(const ReloadStateParam* reloadData) override;
    /// No push-back slide; counts the guard time down.
    void ExcuseState() override;
    /// Raises the guard time left to time; never lowers it.
    void SetBlockTime(float time);
    float blockTime = 0;
    AIControl* aiControl;
};

/// Charges until the pool is full or the brain breaks off; no button exits.
class NPCChargeEnergyState : public CharacterChargeEnergyState {
  public:
    NPCChargeEnergyState(BaseCharacter* parent, AIControl* ai)
        : CharacterChargeEnergyState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

class NPCCounterState : public CharacterCounterState {
  public:
    NPCCounterState(BaseCharacter* parent, AIControl* ai) : CharacterCounterState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

/// Entered only as the follow-up of the last combo step; ends in idle and keeps the task.
class NPCDashState : public CharacterDashState {
  public:
    NPCDashState(BaseCharacter* parent, AIControl* ai) : CharacterDashState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

/// Every hit reaction ends idle with the task cleared.
class NPCHitHardState : public CharacterHitHardState {
  public:
    NPCHitHardState(BaseCharacter* parent, AIControl* ai) : CharacterHitHardState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

class NPCHitNormalState : public CharacterHitNormalState {
  public:
    NPCHitNormalState(BaseCharacter* parent, AIControl* ai)
        : CharacterHitNormalState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

class NPCNormalSkillState : public CharacterNormalSkillState {
  public:
    NPCNormalSkillState(BaseCharacter* parent, AIControl* ai)
        : CharacterNormalSkillState(parent), aiControl(ai) {}
    void CheckNextState() override;
    /// Casts the blast again without leaving the state: the other hand, the KI paid again (never
    /// below 0), the animation and the projectile from the start.
    void ResetSkill();
    AIControl* aiControl;
};

/// Ends at the skill data's EndTime (the human's ends at endAtkTime or endMoveTime).
class NPCSuperSkillState : public CharacterSuperSkillState {
  public:
    NPCSuperSkillState(BaseCharacter* parent, AIControl* ai)
        : CharacterSuperSkillState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};

/// Never entered (the teleport refuses entry); kept so the set has the same slots.
class NPCTeleportState : public CharacterTeleportState {
  public:
    NPCTeleportState(BaseCharacter* parent, AIControl* ai) : CharacterTeleportState(parent), aiControl(ai) {}
    AIControl* aiControl;
};

/// Clears the task on exit, without a state change.
class NPCUltimateSkillState : public CharacterUltimateSkillState {
  public:
    NPCUltimateSkillState(BaseCharacter* parent, AIControl* ai)
        : CharacterUltimateSkillState(parent), aiControl(ai) {}
    void ExitState() override;
    AIControl* aiControl;
};

}  // namespace obol
