/*
 * Finds the asset root, turns relative asset paths into full ones, and reads text and JSON through
 * SDL. A read passes the path check first, is then joined to the root, and only then opens the
 * file. Failed reads and malformed JSON give an empty result rather than an exception.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>

#include "engine/core/Application.h"

namespace engine {

namespace {
// Relaxed order is enough here: the count stands alone and no other data is published through it.
std::atomic<uint64_t> gFilesRead{0};

std::string& RootRef() {
    static std::string root;
    return root;
}
// Takes the path without its extension. Null means either an unreadable file or malformed JSON;
// the log line tells which.
std::shared_ptr<const json> ParseJson(const std::string& path) {
    auto text = Resources::ReadText(path + ".json");
    if (!text) return nullptr;
    try {
        return std::make_shared<const json>(json::parse(*text));
    } catch (const std::exception& e) {
        Log::Error("[Resources] {}: malformed JSON: {}", path, e.what());
        return nullptr;
    }
}
}  // namespace

Resources::CacheMap& Resources::Cache() {
    static CacheMap c;
    return c;
}
std::mutex& Resources::Mutex() {
    static std::mutex m;
    return m;
}

// Chosen on first use, then kept: the assetsDir option wins, next an "assets" folder beside the
// program if it contains Scenes, and last the built-in OBOL_SOURCE_ASSETS.
const std::string& Resources::Root() {
    std::string& r = RootRef();
    if (r.empty()) {
        namespace fs = std::filesystem;
        const std::string& opt = Application::options().assetsDir;
        if (!opt.empty()) {
            r = opt;
        } else {
            std::string next;
            if (char* base = SDL_GetBasePath()) {
                // SDL's base path ends with a separator, so none is added.
                next = std::string(base) + "assets";
                SDL_free(base);
            }
            std::error_code ec;
            r = (!next.empty() && fs::exists(next + "/Scenes", ec)) ? next : std::string(OBOL_SOURCE_ASSETS);
        }
    }
    return r;
}

void Resources::SetRoot(const std::string& root) {
    RootRef() = root;
    // Assets cached under the old root must not be served for the same paths under the new one.
    ClearCache();
}

// Compares whole segments between slashes, so "a/../b" is refused but "a..b" passes. A trailing
// slash just yields an empty last segment.
bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// An empty result marks a refused path, and callers must test for it before opening anything.
std::string Resources::FullPath(const std::string& p) {
    if (!IsSafePath(p)) return "";
    return Root() + "/" + p;
}

// Opens the file through SDL, as ReadText does, so both agree on what can be found. It logs
// nothing and doesn't add to FilesRead.
bool Resources::Exists(const std::string& p) {
    std::string full = FullPath(p);
    if (full.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> Resources::ReadText(const std::string& p, bool logMissing) {
    std::string full = FullPath(p);
    if (full.empty()) {
        // Logged even when logMissing is false, which silences only files that can't be opened.
        Log::Error("[Resources] refused asset path outside the asset root: {}", p);
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) {
        if (logMissing) Log::Error("[Resources] missing asset: {}", p);
        return std::nullopt;
    }
    gFilesRead.fetch_add(1, std::memory_order_relaxed);
    Sint64 size = SDL_RWsize(rw);
    std::string out;
    // An empty file, or one whose size SDL can't tell (negative), gives an empty string, not
    // nullopt.
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        // A short read trims the string to the bytes that arrived.
        out.resize(got);
    }
    SDL_RWclose(rw);
    return out;
}

uint64_t Resources::FilesRead() {
    return gFilesRead.load(std::memory_order_relaxed);
}

void Resources::ClearCache() {
    std::lock_guard lock(Mutex());
    Cache().clear();
}

template <>
std::shared_ptr<json> ResourceLoader<json>::Load(const std::string& path) {
    auto p = ParseJson(path);
    // Copies the document, since ParseJson returns a const one and this signature needs it
    // mutable.
    return p ? std::make_shared<json>(*p) : nullptr;
}

std::shared_ptr<const json> Resources::LoadJson(const std::string& path) {
    return Load<json>(path);
}

}  // namespace engine
