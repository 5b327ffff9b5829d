#pragma once
// SaveRecordJson: the member readers and writers the game's saved records share. A record's
// integer-keyed dictionary is stored in the same container form as the save file itself
// (LoadGameDictionary): {"_keys": [...], "_values": [...]}, element i of "_values" belonging
// to "_keys"[i].
//
// Stored text is outside input: it is parsed with a bounded nesting depth (Parse), integers
// are range-checked before they are converted (Integer, ReadInt), and a bad value is named in a
// log line only by a short excerpt (Excerpt), never dumped whole.
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Corvid {

class SaveRecordJson {
public:
    /// The deepest nesting of arrays and objects a stored text may have (the save file's own
    /// records need four levels).
    static constexpr int MaxDepth = 32;
    /// The longest excerpt of a stored value a log line carries.
    static constexpr size_t MaxExcerpt = 80;

    /// Parses stored JSON text. Nothing (and, with why, the reason) when the text is not JSON
    /// (numbers outside the double range, lone surrogate escapes and NaN included) or nests
    /// deeper than MaxDepth. Never recurses on the input's depth.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string* why = nullptr);
    /// Parse, and the value must be a JSON object (every saved record is one).
    static std::optional<nlohmann::json> ParseObject(const std::string& text, std::string* why = nullptr);

    /// A short excerpt of a value for a log line: its compact JSON, cut after MaxExcerpt
    /// characters (marked "..."); nesting deeper than a few levels is shown as "[...]"/"{...}".
    /// Its cost is bounded by the excerpt's length, whatever the value's size.
    static std::string Excerpt(const nlohmann::json& value);
    /// The same for raw text: at most MaxExcerpt characters, control bytes shown as "?".
    static std::string Excerpt(std::string_view text);

    /// The value of an integer that fits a long long; nothing for any other value (floats,
    /// and unsigned integers above the long long range, which would otherwise wrap).
    static std::optional<long long> Integer(const nlohmann::json& value);
    /// Integer(value) when it lies in [lo, hi], else nothing.
    static std::optional<long long> IntegerIn(const nlohmann::json& value, long long lo, long long hi);

    /// Whether every member of the object record is one of names and it holds every name of
    /// required. A record the game wrote holds only its own members; an unknown name is
    /// damage (a changed byte in a member name), as is an object without its required members.
    static bool HasOnlyMembers(const nlohmann::json& record, std::initializer_list<std::string_view> names,
                               std::initializer_list<std::string_view> required);

    /// Reads the integer member `name` of `record` into out. An absent or null member leaves
    /// out unchanged and counts as read; false when the member is there but is not an integer
    /// in the int range.
    static bool ReadInt(const nlohmann::json& record, const char* name, int& out);

    /// The container form of dict, keys in ascending order.
    template <typename V>
    static nlohmann::ordered_json WriteDictionary(const std::map<int, V>& dict) {
        nlohmann::ordered_json j;
        j["_keys"] = nlohmann::ordered_json::array();
        j["_values"] = nlohmann::ordered_json::array();
        for (const auto& [k, v] : dict) {
            j["_keys"].push_back(k);
            j["_values"].push_back(v);
        }
        return j;
    }

    /// Reads the dictionary member `name` of `record` into out, adding to what is there. An
    /// absent or null member counts as read. Pairs are formed by index: a key without a value
    /// is left out, a repeated key keeps its last value. False when the member is not an
    /// object with "_keys" and "_values" arrays, a key is not an integer in the int range, or
    /// a value fails isValue (which must accept only JSON that converts to V without loss).
    template <typename V, typename IsValue>
    static bool ReadDictionary(const nlohmann::json& record, const char* name, std::map<int, V>& out,
                               IsValue isValue) {
        auto it = record.find(name);
        if (it == record.end() || it->is_null()) return true;
        if (!it->is_object()) return false;
        auto keys = it->find("_keys");
        auto values = it->find("_values");
        if (keys == it->end() || values == it->end() || !keys->is_array() || !values->is_array())
            return false;
        for (size_t i = 0; i < keys->size(); ++i) {
            auto k = IntegerIn((*keys)[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (!k) return false;
            if (i >= values->size()) break;  // a key without a value is left out
            const nlohmann::json& v = (*values)[i];
            if (!isValue(v)) return false;
            out[static_cast<int>(*k)] = v.template get<V>();
        }
        return true;
    }
    /// An isValue for ReadDictionary: an integer in the int range.
    static bool IsInt(const nlohmann::json& v) {
        return IntegerIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).has_value();
    }
};

}  // namespace Corvid
