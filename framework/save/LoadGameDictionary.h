#pragma once
// LoadGameDictionary: the string -> string dictionary the save file holds, in its compact
// container form {"_keys":[...],"_values":[...]}: element i of "_values" is the JSON text of
// the record stored under "_keys"[i].
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvid {

class LoadGameDictionary {
public:
    /// Adds the pair, or replaces the value of a key already present (keeping its position).
    void Set(const std::string& key, std::string value);
    /// The value stored under key, or nothing.
    const std::string* Find(const std::string& key) const;
    size_t Size() const { return mPairs.size(); }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return mPairs; }

    /// The compact JSON text: exactly the members "_keys" and "_values", in that order, no
    /// whitespace outside strings, UTF-8 without escapes for non-ASCII characters.
    std::string ToJson() const;
    /// Parses the container form. Pairs are formed by index: a key without a value at its
    /// index is left out (Lists still names it), a key that occurs twice keeps its last value.
    /// Returns nothing when the text is not JSON (or nests too deeply), not an object, or lacks
    /// "_keys" or "_values" as arrays of strings.
    static std::optional<LoadGameDictionary> FromJson(const std::string& text);

    /// Whether the parsed "_keys" named key (with or without a value).
    bool Lists(const std::string& key) const;
    /// Whether the parsed container had exactly one value per key. The game always writes it
    /// so; anything else is damage, even where no record is missing.
    bool Whole() const { return mWhole; }

private:
    std::vector<std::pair<std::string, std::string>> mPairs;
    std::vector<std::string> mListedWithoutValue;
    bool mWhole = true;
};

}  // namespace Corvid
