#pragma once
// CasinoMenu: the lucky wheel. Its slot tables live in memory for the life of the process; the
// remote configuration may replace the chances of the starting table.
#include <array>
#include <memory>
#include <vector>

#include "game/data/GameEnums.h"

namespace obol {

class CasinoMenu {
public:
    static constexpr int RewardCharacterID = 15;
    static constexpr int RewardCharacterID2 = 3;
    static constexpr int TotalChance = 100000;
    static constexpr int kSlotCount = 8;

    /// One wheel slot. Slots are shared: every holder sees a change made in place.
    struct CasinoRewardConfig {
        RewardType type;
        int originAmount;
        int chance;
        CasinoRewardConfig(RewardType t, int amount, int c) : type(t), originAmount(amount), chance(c) {}
        int amount() const { return originAmount; }
        void ChangeReward(RewardType t, int amount) {
            type = t;
            originAmount = amount;
        }
    };
    using Table = std::array<std::shared_ptr<CasinoRewardConfig>, kSlotCount>;

    /// The starting table (its chance column is the one the draw reads) and the replacement.
    static Table& CharacterCasino();
    static Table& CurrencyCasino();

    /// Writes newRates[i] into the chance of slot i of the starting table, for every i below
    /// both the array's length and the table's 8 slots.
    static void UpdatePercentage(const std::vector<int>& newRates);
};

}  // namespace obol
