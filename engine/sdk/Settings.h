#pragma once
// The game's settings: every address and key lives in assets/settings.json; a file of the same
// name in the data folder overrides it member by member (a JSON merge patch). Read once and
// cached; safe to call from any thread. Values are never logged.
#include <memory>
#include <string>

#include "engine/resources/JsonTypes.h"

namespace engine {

class Settings {
public:
    /// The merged settings (an empty object when neither file could be read).
    static std::shared_ptr<const json> All();
    /// The value at a JSON pointer ("/timeServer/apiKey"), or fallback when missing or of
    /// another type.
    static std::string String(const std::string& pointer, const std::string& fallback = {});
    static double Number(const std::string& pointer, double fallback);
    static bool Bool(const std::string& pointer, bool fallback);
    static json Value(const std::string& pointer);
    /// Forgets the cached settings (tests that rewrite the override file).
    static void Reload();
    /// Replaces the settings for the rest of the run (tests); Reload drops it again.
    static void SetForTests(const json& settings);
};

}  // namespace engine
