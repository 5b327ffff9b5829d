/*
 * Gives enum values their names as string literals; the switches have no default, so a number
 * outside the enum falls through to "UNKNOWN" instead of a null pointer.
 */
#include "game/config/GameEnums.h"

namespace obol {

const char* ToString(CurrencyType t) {
    switch (t) {
        case CurrencyType::OBOL: return "OBOL";
        case CurrencyType::DIAMOND: return "DIAMOND";
        case CurrencyType::ADS: return "ADS";
        case CurrencyType::WIN: return "WIN";
        case CurrencyType::REAL_MONEY: return "REAL_MONEY";
        case CurrencyType::CASINO: return "CASINO";
    }
    return "UNKNOWN";
}

const char* ToString(RewardType t) {
    switch (t) {
        case RewardType::OBOL: return "OBOL";
        case RewardType::DIAMOND: return "DIAMOND";
        case RewardType::CHARACTER: return "CHARACTER";
        case RewardType::CUSTOM: return "CUSTOM";
    }
    return "UNKNOWN";
}

// These names are also part of asset paths: GlobalInfo::GameModePath turns STORY into
// "DataTable/ConfigGameMode/STORY", so changing a string changes which asset is loaded.
const char* ToString(GameMode m) {
    switch (m) {
        case GameMode::VERSUS: return "VERSUS";
        case GameMode::TOURNAMENT: return "TOURNAMENT";
        case GameMode::SURVIVAL: return "SURVIVAL";
        case GameMode::TRAINING: return "TRAINING";
        case GameMode::STORY: return "STORY";
    }
    return "UNKNOWN";
}

}  // namespace obol
