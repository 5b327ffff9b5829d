#include "game/data/CharacterSaveInfo.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace obol {

void to_json(nlohmann::ordered_json& j, const CharacterSaveInfo& c) {
    j = nlohmann::ordered_json::object();
    j["_Id"] = c._Id;
    j["_CurrentLevel"] = c._CurrentLevel;
    j["_CurrentPiece"] = c._CurrentPiece;
}

bool ReadCharacterSaveInfo(const nlohmann::json& j, CharacterSaveInfo& c) {
    if (!j.is_object()) return false;
    auto id = j.find("_Id");
    if (id == j.end() || !id->is_number_integer()) return false;
    CharacterSaveInfo out;
    out._Id = id->get<int>();
    auto level = j.find("_CurrentLevel");
    if (level != j.end() && level->is_number_integer()) {
        long long v = level->get<long long>();
        long long clamped = std::clamp<long long>(v, 0, CharacterSaveInfo::MaxLevel);
        if (clamped != v)
            engine::Log::Error("[GameData] fighter {} has level {} in the save; read as {}", out._Id, v, clamped);
        out._CurrentLevel = static_cast<int>(clamped);
    }
    auto piece = j.find("_CurrentPiece");
    if (piece != j.end() && piece->is_number_integer()) {
        long long v = piece->get<long long>();
        out._CurrentPiece = v >= 0 && v <= 1000000 ? static_cast<int>(v) : 0;
    }
    c = out;
    return true;
}

}  // namespace obol
