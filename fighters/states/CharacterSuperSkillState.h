#pragma once
// CharacterSuperSkillState: the rushing strong attack started from charging. The fighter rushes
// at its opponent; the attack's hits come from its animation events (six SUPER_ATK_1, then one
// SUPER_ATK_2). A blocked hit or the push hit restarts the state's clock and ends the rush.
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterSuperSkillState : public CharacterState {
  public:
    explicit CharacterSuperSkillState(BaseCharacter* parent)
        : CharacterState(StateID::SuperSkillStateID, parent) {}
    void LoadData() override { stateData = Level().superMoveData; }
    void CheckNextState() override;
    /// No notice or an AtkReloadParam (a blocked hit, the push hit): restarts the clock and stops
    /// the rush. A skill's notice means nothing here.
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override { StopGhost(); }

    SuperMoveData stateData;
    float _runStateTime = 0;
    engine::Vec2 _atkDirection{0, 0};
    float _pushSpeed = 0;
    bool hitSth = false;

  private:
    /// Whether both distances between the fighters are at most limit.
    bool Within(float limit) const;
};

}  // namespace obol
