/*
 * Writes and reads one fighter's saved id, level and pieces. Only a bad id rejects the entry; a
 * faulty level or piece count is replaced, so the fighter itself is kept.
 */
#include "game/data/CharacterSaveInfo.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "framework/save/SaveRecordJson.h"

namespace obol {

void to_json(nlohmann::ordered_json& j, const CharacterSaveInfo& c) {
    j = nlohmann::ordered_json::object();
    j["_Id"] = c._Id;
    j["_CurrentLevel"] = c._CurrentLevel;
    j["_CurrentPiece"] = c._CurrentPiece;
}

bool ReadCharacterSaveInfo(const nlohmann::json& j, CharacterSaveInfo& c) {
    if (!j.is_object()) return false;
    using Corvid::SaveRecordJson;
    auto id = j.find("_Id");
    // Without an id the entry cannot be tied to a fighter, so it is refused.
    if (id == j.end()) return false;
    auto idValue =
        SaveRecordJson::IntegerIn(*id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!idValue) return false;
    CharacterSaveInfo out;
    out._Id = static_cast<int>(*idValue);
    auto level = j.find("_CurrentLevel");
    if (level != j.end() && level->is_number_integer()) {
        // A level beyond the 64-bit range reads as the highest level rather than wrapping.
        auto stored = SaveRecordJson::Integer(*level);
        long long v = stored ? *stored : std::numeric_limits<long long>::max();
        // A level of -2 becomes 0, and one above MaxLevel becomes MaxLevel.
        long long clamped = std::clamp<long long>(v, 0, CharacterSaveInfo::MaxLevel);
        if (clamped != v)
            engine::Log::Error("[GameData] fighter {} has level {} in the save; read as {}", out._Id, v,
                               clamped);
        out._CurrentLevel = static_cast<int>(clamped);
    }
    auto piece = j.find("_CurrentPiece");
    if (piece != j.end() && piece->is_number_integer()) {
        // Unlike the level, a count out of range is not clamped: 1000001 reads as 0.
        auto v = SaveRecordJson::IntegerIn(*piece, 0, 1000000);
        out._CurrentPiece = v ? static_cast<int>(*v) : 0;
    }
    // Assigned only on success, so c is unchanged when false is returned.
    c = out;
    return true;
}

}  // namespace obol
