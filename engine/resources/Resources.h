#pragma once
// Assets under the asset root, loaded by path without extension:
//   auto table = Resources::Load<ConfigFighterTable>("DataTable/ConfigFighter");
// Files are read through SDL's file abstraction (so an Android package reads the same way) and
// every result is cached. A missing or malformed asset gives an empty handle and one log line
// naming the path; nothing throws across this API. Paths must stay inside the asset root.
#include <any>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/JsonTypes.h"

namespace engine {

/// How an asset type is read. The default reads "<path>.json" into T with nlohmann's from_json.
/// Specialise it for other kinds (textures, clips, fonts...).
template <typename T>
struct ResourceLoader {
    static std::shared_ptr<T> Load(const std::string& path);
};

class Resources {
public:
    /// The asset root folder ("--assets", else assets/ next to the binary, else the source tree's).
    static const std::string& Root();
    static void SetRoot(const std::string& root);

    /// True when path is relative, non-empty and has no "..", "\" or drive part.
    static bool IsSafePath(const std::string& path);
    /// Full file name of an asset file (path may carry its extension). Empty when unsafe.
    static std::string FullPath(const std::string& pathWithExtension);
    /// Reads a whole asset file (with extension). nullopt (and one log line) when missing.
    static std::optional<std::string> ReadText(const std::string& pathWithExtension, bool logMissing = true);
    /// Asset files opened and read by ReadText since the program started (every load of a file
    /// goes through it): a test counts the reads a stretch of frames makes.
    static uint64_t FilesRead();
    static bool Exists(const std::string& pathWithExtension);

    /// "<path>.json" parsed and cached; empty when missing or malformed.
    static std::shared_ptr<const json> LoadJson(const std::string& path);

    template <typename T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        {
            std::lock_guard lock(Mutex());
            auto& c = Cache();
            auto it = c.find(key);
            if (it != c.end()) return std::any_cast<std::shared_ptr<const T>>(it->second);
        }
        std::shared_ptr<const T> value;
        if (!IsSafePath(path)) Log::Error("[Resources] refused asset path outside the asset root: {}", path);
        else value = ResourceLoader<T>::Load(path);
        std::lock_guard lock(Mutex());
        Cache()[key] = value;  // failures are cached too: one log line per path
        return value;
    }

    /// Forgets every cached asset (tests that rewrite assets).
    static void ClearCache();

private:
    struct KeyHash {
        size_t operator()(const std::pair<std::type_index, std::string>& k) const {
            return k.first.hash_code() ^ (std::hash<std::string>()(k.second) * 31);
        }
    };
    using CacheMap = std::unordered_map<std::pair<std::type_index, std::string>, std::any, KeyHash>;
    static CacheMap& Cache();
    static std::mutex& Mutex();
};

template <typename T>
std::shared_ptr<T> ResourceLoader<T>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    try {
        return std::make_shared<T>(j->template get<T>());
    } catch (const std::exception& e) {
        Log::Error("[Resources] {}: malformed data asset: {}", path, e.what());
        return nullptr;
    }
}

template <>
std::shared_ptr<json> ResourceLoader<json>::Load(const std::string& path);

}  // namespace engine
