#pragma once
// BattleInformation: one side of a battle (the player's or the enemy's). On top of what the
// fighters use (BattleSide: fighters, KI pool, the HP and KI callbacks) it binds the side to its
// half of the HUD, revives the side, passes pause and resume on, and carries the mirror-match
// marker. Every mode puts one fighter on a side; the list, the index and the change request are
// there for teams, which are never formed, so the active fighter never changes.
#include <functional>
#include <vector>

#include "battle/CharacterIndicator.h"
#include "fighters/BattleSide.h"

namespace obol {

class BattleInformation : public BattleSide {
  public:
    /// Refreshes the side's portrait row: the fighters and the active index.
    std::function<void(const std::vector<BaseCharacter*>&, int)> UpdateCharacterUI;
    /// Shows the side's ultimate cut-in for a fighter id.
    std::function<void(int)> NotifyAssist;
    /// Index of the previously active fighter; -1 (there is never one).
    int mLastCharacter = -1;
    /// The marker bound to this side (mirror matches only).
    engine::Ref<CharacterIndicator> mIndicator;

    /// Empties the side: no fighters, an empty pool, index 0. Callbacks and indicator stay bound.
    void Reset();
    /// Binds the four callbacks to the left (player) or right (enemy) half of the registered HUD.
    /// Each call looks the HUD up when it fires, so a side bound before the HUD is up, or after
    /// it went, simply reports to nobody.
    void SetSide(bool left);
    /// The previously active fighter: always null, a side never switches.
    BaseCharacter* LastCharacter() const;
    /// A request to change the active fighter; changes nothing. offset >= 0 logs "Exceed MaxChar".
    void SwitchCharacter(int offset, bool force) override;
    bool CanRequestAssist() const { return false; }
    void RequestAssist() {}
    /// Shows the side's cut-in for the active fighter.
    void AssistPerson() override;
    /// Revives the active fighter at half its maximum HP, then refreshes the portrait row.
    void AllReborn();
    void AllPause();
    void AllResume();
    /// Makes the bound indicator (if any) follow the active fighter.
    void UpdateIndicatorTarget();
    /// The fighters as plain pointers (gone ones are skipped).
    std::vector<BaseCharacter*> Characters() const;
};

}  // namespace obol
