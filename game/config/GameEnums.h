#pragma once
// Enumerations shared by the config tables, the player record and the menus. They are stored
// and compared as their integer values, so the numbers below are part of every data file.
namespace obol {

/// Rarity of a fighter card. Kept in the fighter table; no rule reads it.
enum class CharacterRarity : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3, NUM = 4 };

/// How a fighter is unlocked; `unlock_price` counts in these units.
enum class CurrencyType : int { OBOL = 0, DIAMOND = 1, ADS = 2, WIN = 3, REAL_MONEY = 4, CASINO = 5 };
constexpr int kCurrencyTypeCount = 6;

/// What a reward grants. For CHARACTER the amount is a fighter id; CUSTOM 1 removes ads.
enum class RewardType : int { OBOL = 0, DIAMOND = 1, CHARACTER = 2, CUSTOM = 3 };

enum class GameMode : int { VERSUS = 0, TOURNAMENT = 1, SURVIVAL = 2, TRAINING = 3, STORY = 4 };
constexpr int kGameModeCount = 5;

enum class GameDifficult : int { EASY = 0, MEDIUM = 1, HARD = 2, NUM = 3 };

const char* ToString(CurrencyType t);
const char* ToString(RewardType t);
const char* ToString(GameMode m);

}  // namespace obol
