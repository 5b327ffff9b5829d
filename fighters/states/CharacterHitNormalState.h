#pragma once
// CharacterHitNormalState: the light hit reaction. The fighter staggers and slides away from the
// opponent, and gets up once the hit's stun time has passed since the last hit.
#include "fighters/data/HitData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterHitNormalState : public CharacterState {
  public:
    /// Extra knock-back speed of the first light hit of a stagger.
    static constexpr float kEntryPush = 150;

    explicit CharacterHitNormalState(BaseCharacter* parent)
        : CharacterState(StateID::HitNormalStateID, parent) {}
    void CheckNextState() override;
    /// No notice: another light hit (hitData already holds it) restarts the reaction.
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;

    /// Away from the opponent, each axis weighted by the hit's own push direction.
    static engine::Vec2 KnockBackDirection(const BaseCharacter& fighter, const HitData& hit);

    HitData hitData;
    engine::Vec2 hitDirection{0, 0};
    float _runStateTime = 0;
    float _hitSpeed = 0;

  private:
    void PlayReaction();
};

}  // namespace obol
