#include "framework/save/LoadGameDictionary.h"

#include <nlohmann/json.hpp>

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

std::optional<LoadGameDictionary> LoadGameDictionary::FromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const nlohmann::json empty = nlohmann::json::array();
    auto keysIt = j.find("_keys");
    auto valuesIt = j.find("_values");
    const nlohmann::json& keys = keysIt != j.end() ? *keysIt : empty;
    const nlohmann::json& values = valuesIt != j.end() ? *valuesIt : empty;
    if (!keys.is_array() || !values.is_array()) return std::nullopt;
    for (auto& k : keys)
        if (!k.is_string()) return std::nullopt;
    for (auto& v : values)
        if (!v.is_string()) return std::nullopt;
    LoadGameDictionary d;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        d.Set(keys[i].get<std::string>(), values[i].get<std::string>());
    return d;
}

}  // namespace Corvid
