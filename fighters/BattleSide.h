#pragma once
// BattleSide: what a fighter knows of a side of the battle: the side's fighters, which one is
// active, the shared KI pool and the two HUD callbacks its fighters fire. The battle's side
// record (BattleInformation) derives from it and adds the HUD binding, the revive and the
// assist calls; fighters use only this part, so they stay below the battle code.
//
// A fighter holds its own side (BaseCharacter::BattleInfo) and the enemy's (_opponent); the
// opposing fighter is _opponent->CurrentCharacter(), which is null for an empty side, and every
// caller checks that.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace obol {

class BaseCharacter;

class BattleSide {
  public:
    virtual ~BattleSide() = default;

    /// The side's fighters in creation order (the battle scene owns them).
    std::vector<engine::Ref<BaseCharacter>> CharacterList;
    /// The side's KI pool and its maximum; BaseCharacter's KI rule keeps TotalKI <= TotalMaxKi.
    float TotalKI = 0;
    float TotalMaxKi = 0;
    int CurrentCharacterIndex = 0;
    /// HP fraction 0..1 of the active fighter, and the pool's value, for the HUD.
    std::function<void(float)> UpdateHP;
    std::function<void(float)> UpdateKI;

    /// The side's cut-in after its fighter starts an ultimate (the HUD shows who acts). The battle's
    /// record shows it; a bare side does nothing.
    virtual void AssistPerson() {}
    /// Asks to swap the active fighter for the next one; with one fighter per side the battle's
    /// record only logs. A bare side does nothing.
    virtual void SwitchCharacter(int index, bool force) { (void)index, (void)force; }

    /// The active fighter, or null when the side is empty (or that fighter is gone).
    BaseCharacter* CurrentCharacter() const {
        if (CurrentCharacterIndex < 0 || CurrentCharacterIndex >= static_cast<int>(CharacterList.size()))
            return nullptr;
        return CharacterList[static_cast<size_t>(CurrentCharacterIndex)].get();
    }
};

}  // namespace obol
