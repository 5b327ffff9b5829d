#pragma once
// NpcControl: the computer's fighter, on the shell "Characters/NPC". Its skeleton is drawn 100
// orders further back than authored, behind the human's fighter.
#include "fighters/BaseCharacter.h"

namespace obol {

class AIControl;

class NpcControl : public BaseCharacter {
    OBOL_COMPONENT(NpcControl)
  public:
    static constexpr int kSortingOrderShift = 100;

    /// The brain that drives this fighter (a component on the same object).
    engine::Ref<AIControl> aiControl;

    /// Adds the brain (or takes the one the shell has) and lets it draw its profile, then the
    /// base build, whose state set-up hands the brain to every computer-side state.
    bool InitFighter(int id, std::shared_ptr<BattleSide> ourInfo, std::shared_ptr<BattleSide> enemyInfo,
                     std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo) override;
    void ChangeAnimationController(const std::string& animatorController) override;
    /// The computer's own state variants take the slots they replace.
    void MakeFSM() override;
    /// The base level, then the mode's scaling: a story mission's HPScale and DamageScale; the
    /// first counted match (match count <= 1, not training) HP x 0.3 and damage x 0.2.
    void LoadLevelPower() override;
    /// Knock-out: dead state; in survival, while the run goes on, the next opponent; otherwise
    /// the human's win, the battle's win and the HUD's win sequence. A dead fighter ignores it.
    void OnDead() override;
    void OnWin() override;
    /// While the player's power booster is on, every hit on the computer's fighter is first
    /// raised to nearest(damage x 1.3).
    void OnGetDame(int dame) override;
    /// Brings the skeleton in front of the human's (order -49) or back (-100).
    void MoveToUpperLayer(bool isComingToUpperLayer);

    static constexpr float kPowerBoosterFactor = 1.3f;
    static constexpr float kFirstMatchDamage = 0.2f;
    static constexpr float kFirstMatchHP = 0.3f;

  protected:
    /// The computer-side variant of each state that reads input on the human's side; the dead,
    /// win and assist states are the human's.
    std::unique_ptr<BasicState> CreateState(StateSlot slot, int comboStep) override;
};

}  // namespace obol
