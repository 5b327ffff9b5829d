#pragma once
// CharacterDashState: a quick dash toward the opponent or, against an opponent reeling from a
// hard hit and with 50 KI to spend, a teleport next to it followed by one kick.
#include "fighters/data/HitData.h"
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterDashState : public CharacterState {
  public:
    /// The KI the teleport kick costs, and needs.
    static constexpr float kTeleportKickKi = 50;
    /// How long the teleport kick lasts, seconds.
    static constexpr float kTeleportKickTime = 0.4f;

    explicit CharacterDashState(BaseCharacter* parent) : CharacterState(StateID::DashStateID, parent) {}
    void LoadData() override;
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
    bool CanEnterState() override;

    DashStateData stateData;
    /// The level's ATK_COMBO_4 hit, used by the teleport kick; null when the level has none.
    const HitData* hitHard = nullptr;
    float _runStateTime = 0;
    engine::Vec2 _forceVector{0, 0};
    bool useTeleportAttack = false;
    bool hasAttacked = false;

  private:
    void TeleportKick();
};

}  // namespace obol
