#pragma once
// CharacterHitHardState: the heavy hit reaction. The fighter is thrown away from the opponent,
// bounces off the stage's walls and sky, is slammed into the ground (a ground-break effect shortly
// after landing, which all but stops the slide) and gets up after the hit's stun time.
#include "engine/core/Routine.h"
#include "fighters/data/HitData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterHitHardState : public CharacterState {
  public:
    /// Seconds between landing and the ground-break effect.
    static constexpr float kBreakGroundDelay = 0.37f;

    explicit CharacterHitHardState(BaseCharacter* parent) : CharacterState(StateID::HitHardStateID, parent) {}
    void CheckNextState() override;
    /// No notice: another Hard hit (hitData already holds it) restarts the reaction.
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override { StopGhost(); }

    HitData hitData;
    engine::Vec2 hitDirection{0, 0};
    float _runStateTime = 0;
    float _hitSpeed = 0;
    /// The running ground-break routine (0: none).
    engine::RoutineId mBreakGroundEffect = 0;

  private:
    void KnockBack();
    engine::Routine CRSpawnBreakGround(float delayTime);
};

}  // namespace obol
