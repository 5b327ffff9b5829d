/*
 * Keeps key and text pairs in insertion order and converts them to and from two parallel JSON
 * arrays. Lookups scan the list from the front, and Set is the one way pairs get in, so a key is
 * never held twice. Parsing also notes keys that came without a value, so a caller can tell a
 * record that lost its text from one that was not stored.
 */
#include "framework/save/LoadGameDictionary.h"

#include <nlohmann/json.hpp>

#include "framework/save/SaveRecordJson.h"

namespace Corvid {

void LoadGameDictionary::Set(const std::string& key, std::string value) {
    for (auto& p : mPairs)
        if (p.first == key) {
            p.second = std::move(value);
            return;
        }
    mPairs.emplace_back(key, std::move(value));
}

const std::string* LoadGameDictionary::Find(const std::string& key) const {
    for (auto& p : mPairs)
        if (p.first == key) return &p.second;
    return nullptr;
}

std::string LoadGameDictionary::ToJson() const {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (auto& p : mPairs) {
        keys.push_back(p.first);
        values.push_back(p.second);
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["_keys"] = std::move(keys);
    j["_values"] = std::move(values);
    // Invalid UTF-8 in a record's text is replaced rather than thrown: a save never fails on it.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool LoadGameDictionary::Lists(const std::string& key) const {
    if (Find(key)) return true;
    for (auto& k : mListedWithoutValue)
        if (k == key) return true;
    return false;
}

std::optional<LoadGameDictionary> LoadGameDictionary::FromJson(const std::string& text) {
    auto j = SaveRecordJson::ParseObject(text);
    if (!j) return std::nullopt;
    auto keys = j->find("_keys");
    auto values = j->find("_values");
    if (keys == j->end() || values == j->end() || !keys->is_array() || !values->is_array())
        return std::nullopt;
    for (auto& k : *keys)
        if (!k.is_string()) return std::nullopt;
    // Both arrays are checked in full before a pair is formed, so the string conversions below
    // cannot meet another type.
    for (auto& v : *values)
        if (!v.is_string()) return std::nullopt;
    LoadGameDictionary d;
    d.mWhole = keys->size() == values->size();
    // Keys [a, b, c] with values [x, y] give the pairs a=x and b=y, and c is only listed. Surplus
    // values are dropped, and either mismatch leaves mWhole false.
    for (size_t i = 0; i < keys->size(); ++i) {
        auto key = (*keys)[i].get<std::string>();
        if (i < values->size())
            d.Set(key, (*values)[i].get<std::string>());
        else
            d.mListedWithoutValue.push_back(std::move(key));
    }
    return d;
}

}  // namespace Corvid
