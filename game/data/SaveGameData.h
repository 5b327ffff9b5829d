#pragma once
// SaveGameData: the player's stored progress, the "SaveGameData" record of the save file. The
// JSON object has the fields below, in this order, under these names. Fields held in
// std::optional are absent in a record that was never loaded; GameData::SetData fills them.
// Date-times are stored as ISO 8601 UTC text ("2026-12-27T13:05:09Z").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/CharacterSaveInfo.h"
#include "game/data/GameEnums.h"

namespace obol {

struct SaveGameData {
    static constexpr int CURRENT_SAVE_VERSION = 4;

    int SAVE_VERSION = CURRENT_SAVE_VERSION;
    int SoftCurrency = 0;
    int HardCurrency = 0;
    int WinRecord = 0;
    int LostRecord = 0;
    std::optional<std::vector<int>> BoosterNum;  ///< by BoosterType
    std::vector<CharacterSaveInfo> CharacterProgress;
    std::optional<std::vector<int>> FreeChests;  ///< kept; nothing reads it
    std::optional<std::string> NextFreeChestTime;
    int MatchCount = 0;
    /// Rewarded videos watched toward each ADS-priced fighter, by fighter id, in insertion order.
    /// JSON {"_keys": [ids], "_values": [counts]}.
    std::vector<std::pair<int, int>> AdsUnlockProgress;
    int StoryModeProgress = 0;
    std::optional<std::vector<uint8_t>> StoryModeCompleteRank;  ///< stars per story mission
    std::optional<std::vector<int16_t>> StoryModePlayTime;      ///< starts per story mission
    int StoryBonusClaimed = 0;                                  ///< kept; nothing reads it
    std::vector<int> UnlockedFighter;                           ///< kept; nothing reads it
    bool RateStatus = false;
    bool SoundStatus = true;
    bool MusicStatus = true;
    bool VibrationStatus = true;
    GameMode CurrentGameMode = GameMode::STORY;
    std::optional<std::vector<GameDifficult>> ModeDifficult;  ///< by GameMode
    std::optional<std::vector<int>> LastSelectFighters;       ///< one element; -1 = none yet
    bool IsDoneTutorial = false;
    int TutorialStep = 0;
    int SessionNumber = 0;
    std::optional<std::string> NextFreeObolTime;
    std::optional<std::string> NextFreeDiamondTime;
    int AdsGiftClaimed = 0;
    std::optional<std::string> NextCasinoTime;
    int CasinoSpinTime = 0;
    bool LocalPushHeroClaimed = false;
};

/// The record's JSON object, fields in declaration order; an absent optional field is null.
nlohmann::ordered_json ToJson(const SaveGameData& d);
/// Parses a stored record. Absent (or null) fields keep the fresh defaults and unknown members are
/// ignored. A field of the wrong JSON type, or an integer outside its field's range (beyond the
/// int range, enumerations, byte and short arrays, negative balances and counts), becomes its
/// default with one log line naming a short excerpt of the value. Returns nothing, with a log
/// line, when the text is not a JSON object (or nests too deeply).
std::optional<SaveGameData> ParseSaveGameData(const std::string& text);
/// Whether a stored record (a parsed object) is one the game wrote: it holds only the record's
/// members, SAVE_VERSION among them.
bool IsIntactSaveGameData(const nlohmann::json& record);

}  // namespace obol
