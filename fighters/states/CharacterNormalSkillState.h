#pragma once
// CharacterNormalSkillState: the KI blast. It pays its KI on entry and, at the projectile's
// time, fires the first free blast of the fighter's skill pool; consecutive blasts alternate
// between the two hand animations.
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterNormalSkillState : public CharacterState {
  public:
    explicit CharacterNormalSkillState(BaseCharacter* parent)
        : CharacterState(StateID::NormalSkillStateID, parent) {}
    void LoadData() override { stateData = Level().normalMoveData; }
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override { isLeftHand = !isLeftHand; }
    bool CanEnterState() override;

    /// Read by the skills.
    const NormalMoveData& normalMoveData() const { return stateData; }

    NormalMoveData stateData;
    bool isLeftHand = false;
    float _runStateTime = 0;
    bool isSpawnProjectile = false;

  private:
    void Fire();
};

}  // namespace obol
