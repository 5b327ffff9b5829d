#include "menus/CasinoMenu.h"

#include <algorithm>

namespace obol {

namespace {
std::shared_ptr<CasinoMenu::CasinoRewardConfig> Slot(RewardType t, int amount, int chance) {
    return std::make_shared<CasinoMenu::CasinoRewardConfig>(t, amount, chance);
}
}  // namespace

CasinoMenu::Table& CasinoMenu::CharacterCasino() {
    static Table t = {Slot(RewardType::DIAMOND, 25, 5000),  Slot(RewardType::OBOL, 20, 20000),
                      Slot(RewardType::CUSTOM, 1, 0),       Slot(RewardType::OBOL, 30, 10000),
                      Slot(RewardType::CHARACTER, RewardCharacterID, 1000), Slot(RewardType::DIAMOND, 5, 30000),
                      Slot(RewardType::CHARACTER, RewardCharacterID2, 1000), Slot(RewardType::OBOL, 10, 33000)};
    return t;
}

CasinoMenu::Table& CasinoMenu::CurrencyCasino() {
    static Table t = {Slot(RewardType::DIAMOND, 25, 5000), Slot(RewardType::OBOL, 20, 20000),
                      Slot(RewardType::DIAMOND, 50, 0),    Slot(RewardType::OBOL, 30, 10000),
                      Slot(RewardType::OBOL, 100, 1000),   Slot(RewardType::DIAMOND, 5, 30000),
                      Slot(RewardType::DIAMOND, 100, 1000), Slot(RewardType::OBOL, 10, 33000)};
    return t;
}

void CasinoMenu::UpdatePercentage(const std::vector<int>& newRates) {
    Table& t = CharacterCasino();
    size_t n = std::min(newRates.size(), t.size());
    for (size_t i = 0; i < n; ++i) t[i]->chance = newRates[i];
}

}  // namespace obol
