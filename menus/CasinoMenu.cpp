#include "menus/CasinoMenu.h"

#include <algorithm>

#include "framework/Singleton.h"

namespace obol {

namespace {
std::shared_ptr<CasinoMenu::CasinoRewardConfig> Slot(RewardType t, int amount, int chance) {
    return std::make_shared<CasinoMenu::CasinoRewardConfig>(t, amount, chance);
}

CasinoMenu::Table CharacterDefaults() {
    return {Slot(RewardType::DIAMOND, 25, 5000),
            Slot(RewardType::OBOL, 20, 20000),
            Slot(RewardType::CUSTOM, 1, 0),
            Slot(RewardType::OBOL, 30, 10000),
            Slot(RewardType::CHARACTER, CasinoMenu::RewardCharacterID, 1000),
            Slot(RewardType::DIAMOND, 5, 30000),
            Slot(RewardType::CHARACTER, CasinoMenu::RewardCharacterID2, 1000),
            Slot(RewardType::OBOL, 10, 33000)};
}

CasinoMenu::Table CurrencyDefaults() {
    return {Slot(RewardType::DIAMOND, 25, 5000),  Slot(RewardType::OBOL, 20, 20000),
            Slot(RewardType::DIAMOND, 50, 0),     Slot(RewardType::OBOL, 30, 10000),
            Slot(RewardType::OBOL, 100, 1000),    Slot(RewardType::DIAMOND, 5, 30000),
            Slot(RewardType::DIAMOND, 100, 1000), Slot(RewardType::OBOL, 10, 33000)};
}
}  // namespace

CasinoMenu::Table& CasinoMenu::CharacterCasino() {
    static Table t = CharacterDefaults();
    return t;
}

CasinoMenu::Table& CasinoMenu::CurrencyCasino() {
    static Table t = CurrencyDefaults();
    return t;
}

// Both tables live in memory for the run; a new launch starts from these.
CORVID_RUN_STATE("CasinoMenu tables", [] {
    CasinoMenu::CharacterCasino() = CharacterDefaults();
    CasinoMenu::CurrencyCasino() = CurrencyDefaults();
});

void CasinoMenu::UpdatePercentage(const std::vector<int>& newRates) {
    Table& t = CharacterCasino();
    size_t n = std::min(newRates.size(), t.size());
    for (size_t i = 0; i < n; ++i) t[i]->chance = newRates[i];
}

}  // namespace obol
