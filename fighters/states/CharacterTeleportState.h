#pragma once
// CharacterTeleportState: part of every fighter's state set (it carries the dash's id) but it
// refuses entry, always; the TELEPORT button therefore asks the side to switch fighters.
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class CharacterTeleportState : public CharacterState {
  public:
    explicit CharacterTeleportState(BaseCharacter* parent) : CharacterState(StateID::DashStateID, parent) {}
    void LoadData() override { stateData = Level().teleportStateData; }
    bool CanEnterState() override { return false; }

    TeleportStateData stateData;
};

}  // namespace obol
