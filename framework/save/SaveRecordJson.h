#pragma once
// SaveRecordJson: the member readers and writers the game's saved records share. A record's
// integer-keyed dictionary is stored in the same container form as the save file itself
// (LoadGameDictionary): {"_keys": [...], "_values": [...]}, element i of "_values" belonging
// to "_keys"[i].
#include <map>

#include <nlohmann/json.hpp>

namespace Corvid {

class SaveRecordJson {
public:
    /// Reads the integer member `name` of `record` into out. An absent or null member leaves
    /// out unchanged and counts as read; false when the member is there but is not an integer.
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
    /// object with "_keys" and "_values" arrays, a key is not an integer, or a value fails
    /// isValue (which must accept only JSON that converts to V).
    template <typename V, typename IsValue>
    static bool ReadDictionary(const nlohmann::json& record, const char* name, std::map<int, V>& out,
                               IsValue isValue) {
        auto it = record.find(name);
        if (it == record.end() || it->is_null()) return true;
        if (!it->is_object()) return false;
        auto keys = it->find("_keys");
        auto values = it->find("_values");
        if (keys == it->end() || values == it->end() || !keys->is_array() || !values->is_array()) return false;
        for (size_t i = 0; i < keys->size(); ++i) {
            const nlohmann::json& k = (*keys)[i];
            if (!k.is_number_integer()) return false;
            if (i >= values->size()) break;  // a key without a value is left out
            const nlohmann::json& v = (*values)[i];
            if (!isValue(v)) return false;
            out[k.get<int>()] = v.template get<V>();
        }
        return true;
    }
};

}  // namespace Corvid
