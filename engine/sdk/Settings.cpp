/*
 * Merges two JSON files into one object on first use and answers typed lookups in it by JSON
 * pointer. The lookups go through All(), which guards the cache with one mutex and hands out a
 * shared pointer to a constant object. A reader therefore keeps a whole, unchanging snapshot even
 * if Reload drops the cache meanwhile. Settings put in by SetForTests win over the files until
 * Reload.
 */
#include "engine/sdk/Settings.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Never destroyed: SDK threads may still read the settings while the process exits.
struct SettingsState {
    std::mutex mutex;
    std::shared_ptr<const json> settings;
    std::shared_ptr<const json> testSettings;
};
SettingsState& State() {
    static SettingsState* state = new SettingsState();
    return *state;
}

json ParseObject(const std::string& text, const char* where) {
    try {
        json j = json::parse(text);
        if (j.is_object()) return j;
        Log::Error("[Settings] {} is not a JSON object; ignored", where);
    } catch (const std::exception& e) {
        Log::Error("[Settings] {} is malformed: {}", where, e.what());
    }
    // An empty object, used as a merge patch, changes nothing; a patch that is not an object would
    // replace the whole document.
    return json::object();
}

// Example: {"a":{"x":1,"y":2}} patched with {"a":{"y":null}} gives {"a":{"x":1}}, since null in a
// merge patch removes a member.
std::shared_ptr<const json> LoadMerged() {
    json merged = json::object();
    if (auto text = Resources::ReadText("settings.json", true)) merged = ParseObject(*text, "assets/settings.json");
    std::ifstream in(Device::DataFolder() + "/settings.json", std::ios::binary);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        merged.merge_patch(ParseObject(ss.str(), "the data folder's settings.json"));
    }
    return std::make_shared<const json>(std::move(merged));
}

template <typename T, typename Check>
T At(const std::string& pointer, T fallback, Check check) {
    // The lock is already released here; this pointer keeps the object alive for the lookup. A
    // badly formed pointer throws and ends in fallback.
    auto all = Settings::All();
    try {
        json::json_pointer p(pointer);
        if (!all->contains(p)) return fallback;
        const json& v = all->at(p);
        if (!check(v)) return fallback;
        return v.get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}
}  // namespace

std::shared_ptr<const json> Settings::All() {
    std::lock_guard lock(State().mutex);
    if (State().testSettings) return State().testSettings;
    // Loading under the lock makes other first callers wait instead of reading the files twice.
    if (!State().settings) State().settings = LoadMerged();
    return State().settings;
}

std::string Settings::String(const std::string& pointer, const std::string& fallback) {
    return At<std::string>(pointer, fallback, [](const json& v) { return v.is_string(); });
}

double Settings::Number(const std::string& pointer, double fallback) {
    return At<double>(pointer, fallback, [](const json& v) { return v.is_number(); });
}

bool Settings::Bool(const std::string& pointer, bool fallback) {
    return At<bool>(pointer, fallback, [](const json& v) { return v.is_boolean(); });
}

json Settings::Value(const std::string& pointer) {
    return At<json>(pointer, json(), [](const json&) { return true; });
}

void Settings::Reload() {
    std::lock_guard lock(State().mutex);
    State().settings.reset();
    State().testSettings.reset();
}

void Settings::SetForTests(const json& settings) {
    std::lock_guard lock(State().mutex);
    State().testSettings = std::make_shared<const json>(settings);
}

}  // namespace engine
