#pragma once
// CharacterSaveInfo: one fighter's saved progress, JSON {"_Id", "_CurrentLevel", "_CurrentPiece"}.
// A level above 0 means the fighter is owned.
#include <nlohmann/json.hpp>

namespace obol {

class CharacterSaveInfo {
public:
    static constexpr int MaxLevel = 30;

    CharacterSaveInfo() = default;
    CharacterSaveInfo(int id, int level, int piece) : _Id(id), _CurrentLevel(level), _CurrentPiece(piece) {}

    int Id() const { return _Id; }
    int CurrentLevel() const { return _CurrentLevel; }
    /// Stored, always 0 in this game.
    int CurrentPiece() const { return _CurrentPiece; }

    /// One level more, at most MaxLevel.
    void LevelUp() { _CurrentLevel = _CurrentLevel + 1 < MaxLevel ? _CurrentLevel + 1 : MaxLevel; }

    bool operator==(const CharacterSaveInfo&) const = default;

private:
    friend void to_json(nlohmann::ordered_json& j, const CharacterSaveInfo& c);
    friend bool ReadCharacterSaveInfo(const nlohmann::json& j, CharacterSaveInfo& c);
    int _Id = 0;
    int _CurrentLevel = 0;
    int _CurrentPiece = 0;
};

void to_json(nlohmann::ordered_json& j, const CharacterSaveInfo& c);
/// Reads one entry; false (entry unchanged) when it is not an object with an integer "_Id". A
/// level outside 0..MaxLevel is brought into range with a log line; a bad piece count reads 0.
bool ReadCharacterSaveInfo(const nlohmann::json& j, CharacterSaveInfo& c);

}  // namespace obol
