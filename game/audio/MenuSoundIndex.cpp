/*
 * Converts menu sounds to and from JSON through the one name table, so a value added there is
 * covered in both directions.
 */
#include "game/audio/MenuSoundIndex.h"

#include <stdexcept>
#include <string>

namespace obol {

void to_json(nlohmann::json& j, MenuSoundIndex v) {
    for (auto& [value, name] : MenuSoundIndexNames)
        if (value == v) {
            j = name;
            return;
        }
    // A value without a name is written as its number, which from_json refuses unless the table
    // lists it.
    j = static_cast<int>(v);
}

void from_json(const nlohmann::json& j, MenuSoundIndex& v) {
    if (j.is_number_integer()) {
        const int n = j.get<int>();
        for (auto& [value, name] : MenuSoundIndexNames)
            if (static_cast<int>(value) == n) {
                v = value;
                return;
            }
        throw std::invalid_argument("menu sound " + std::to_string(n) + " is out of range");
    }
    // Throws the JSON library's type error when the value is neither an integer nor a string.
    const auto& s = j.get_ref<const std::string&>();
    for (auto& [value, name] : MenuSoundIndexNames)
        if (s == name) {
            v = value;
            return;
        }
    throw std::invalid_argument("unknown menu sound '" + s + "'");
}

}  // namespace obol
