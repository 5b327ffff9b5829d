#pragma once
// CharacterBlockState: the guard. Hits that meet it (the hit resolution decides which) become a
// short slide away from the opponent and a 0.5 s "guard_success" pose.
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterBlockState : public CharacterState {
  public:
    explicit CharacterBlockState(BaseCharacter* parent) : CharacterState(StateID::BlockStateID, parent) {}
    void CheckNextState() override;
    /// No notice or an AtkReloadParam: the guard turns to face the opponent again (a skill's notice
    /// means nothing here).
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    /// Called by the hit resolution for a Normal or Hard hit on the guard: slides the guard away
    /// from the opponent at half the hit's push for half its move time.
    void SetForce(engine::Vec2 hitForce, float time);

    engine::Vec2 hitDirection{0, 0};
    engine::Vec2 hitSpeed{0, 0};
    float hitTime = 0;
    float guardSuccessPersistTimer = 0;

  protected:
    /// Counts the guard-success pose down and plays it ("guard_success", looping) or the plain guard.
    void PlayGuardPose();
};

}  // namespace obol
