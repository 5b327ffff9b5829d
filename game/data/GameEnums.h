#pragma once
// Enumerations shared by the config tables, the player record, the menus and the analytics.
// They are stored and compared as their integer values, so the numbers below are part of every
// data file and of the save file; their names appear in analytics events (ToString).
namespace obol {

/// What a reward grants. For CHARACTER the amount is a fighter id; CUSTOM 1 removes ads.
enum class RewardType : int { OBOL = 0, DIAMOND = 1, CHARACTER = 2, CUSTOM = 3 };
constexpr int kRewardTypeCount = 4;

/// How a fighter is unlocked; `unlock_price` counts in these units. REAL_MONEY fighters count
/// as owned from the first start; CASINO counts lucky-wheel spins; ADS rewarded videos.
enum class CurrencyType : int { OBOL = 0, DIAMOND = 1, ADS = 2, WIN = 3, REAL_MONEY = 4, CASINO = 5 };
constexpr int kCurrencyTypeCount = 6;

enum class GameMode : int { VERSUS = 0, TOURNAMENT = 1, SURVIVAL = 2, TRAINING = 3, STORY = 4 };
constexpr int kGameModeCount = 5;

enum class GameDifficult : int { EASY = 0, MEDIUM = 1, HARD = 2, NUM = 3 };
constexpr int kGameDifficultCount = 3;

enum class BoosterType : int { POWER = 0, HP = 1, KI = 2, NUM = 3 };
constexpr int kBoosterTypeCount = 3;

/// Why a fighter was unlocked (analytics). 4 and 5 are reserved.
enum class FighterUnlockReason : int { CHEAT = -1, FREE = 0, OBOL = 1, DIAMOND = 2, ADS = 3 };

/// Rarity of a fighter card. Kept in the fighter table; no rule reads it.
enum class CharacterRarity : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3, NUM = 4 };

/// The value's name as analytics and logs spell it; "UNKNOWN" for a value outside the list.
const char* ToString(RewardType t);
const char* ToString(CurrencyType t);
const char* ToString(GameMode m);
const char* ToString(GameDifficult d);
const char* ToString(BoosterType b);
const char* ToString(FighterUnlockReason r);
const char* ToString(CharacterRarity r);

/// Whether a stored integer is one of the enumeration's values (NUM excluded).
constexpr bool IsValidRewardType(int v) { return v >= 0 && v < kRewardTypeCount; }
constexpr bool IsValidCurrencyType(int v) { return v >= 0 && v < kCurrencyTypeCount; }
constexpr bool IsValidGameMode(int v) { return v >= 0 && v < kGameModeCount; }
constexpr bool IsValidGameDifficult(int v) { return v >= 0 && v < kGameDifficultCount; }
constexpr bool IsValidBoosterType(int v) { return v >= 0 && v < kBoosterTypeCount; }

}  // namespace obol
