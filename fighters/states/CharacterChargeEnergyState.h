#pragma once
// CharacterChargeEnergyState: gathers KI into the side's pool after a short wait; entered with a
// full pool (and at least 100 KI) below the highest power level, it transforms the fighter one
// level up instead. Charging is also the way into the counter stance, the strong attack and the
// ultimate.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterChargeEnergyState : public CharacterState {
  public:
    /// What a transformation costs, and needs.
    static constexpr float kTransformKi = 100;

    explicit CharacterChargeEnergyState(BaseCharacter* parent)
        : CharacterState(StateID::ChargeEnergyStateID, parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    bool isActiveCharge = false;
    float waitTime = 0;
    bool isMaxKi = false;

  private:
    void AuraOff();
};

}  // namespace obol
