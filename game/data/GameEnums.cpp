#include "game/data/GameEnums.h"

namespace obol {

const char* ToString(RewardType t) {
    switch (t) {
        case RewardType::OBOL: return "OBOL";
        case RewardType::DIAMOND: return "DIAMOND";
        case RewardType::CHARACTER: return "CHARACTER";
        case RewardType::CUSTOM: return "CUSTOM";
    }
    return "UNKNOWN";
}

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

const char* ToString(GameDifficult d) {
    switch (d) {
        case GameDifficult::EASY: return "EASY";
        case GameDifficult::MEDIUM: return "MEDIUM";
        case GameDifficult::HARD: return "HARD";
        case GameDifficult::NUM: return "NUM";
    }
    return "UNKNOWN";
}

const char* ToString(BoosterType b) {
    switch (b) {
        case BoosterType::POWER: return "POWER";
        case BoosterType::HP: return "HP";
        case BoosterType::KI: return "KI";
        case BoosterType::NUM: return "NUM";
    }
    return "UNKNOWN";
}

const char* ToString(FighterUnlockReason r) {
    switch (r) {
        case FighterUnlockReason::CHEAT: return "CHEAT";
        case FighterUnlockReason::FREE: return "FREE";
        case FighterUnlockReason::OBOL: return "OBOL";
        case FighterUnlockReason::DIAMOND: return "DIAMOND";
        case FighterUnlockReason::ADS: return "ADS";
    }
    return "UNKNOWN";
}

const char* ToString(CharacterRarity r) {
    switch (r) {
        case CharacterRarity::Common: return "Common";
        case CharacterRarity::Rare: return "Rare";
        case CharacterRarity::Epic: return "Epic";
        case CharacterRarity::Legendary: return "Legendary";
        case CharacterRarity::NUM: return "NUM";
    }
    return "UNKNOWN";
}

}  // namespace obol
