#pragma once
// NpcControl: the computer's fighter, on the shell "Characters/NPC". Its skeleton is drawn 100
// orders further back than authored, behind the human's fighter.
#include "fighters/BaseCharacter.h"

namespace obol {

class NpcControl : public BaseCharacter {
    OBOL_COMPONENT(NpcControl)
  public:
    static constexpr int kSortingOrderShift = 100;

    void ChangeAnimationController(const std::string& animatorController) override;
    /// The computer's own state variants take the slots they replace.
    void MakeFSM() override;
    /// While the player's power booster is on, every hit on the computer's fighter is first
    /// raised to nearest(damage x 1.3).
    void OnGetDame(int dame) override;
};

}  // namespace obol
