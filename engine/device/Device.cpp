/*
 * Resolves the data folder and the device id on first request and keeps each in a process-wide
 * string, where empty means not resolved yet. Both try an explicit option, then an environment
 * variable, then a fallback; the id's fallback lives in a file, so DeviceId can trigger
 * DataFolder. Screen, haptic and URL calls go to the installed backend or to a shared null one,
 * and a URL must pass IsAllowedURL before the backend sees it.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Never destroyed: SDK threads may still ask for the data folder while the process exits.
std::string& gDataFolder = *new std::string();
std::string& gDeviceId = *new std::string();

// Takes the low 4 bits of each draw as one hex digit, so 32 draws give a 128-bit id in text form.
// Two random_device values are joined to fill the generator's 64-bit seed.
std::string GenerateId() {
    std::random_device rd;
    std::mt19937_64 g((static_cast<uint64_t>(rd()) << 32) ^ rd());
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) s += hex[g() & 15];
    return s;
}
}  // namespace

const std::string& Device::DataFolder() {
    if (gDataFolder.empty()) {
        std::string dir = Application::options().dataDir;
        if (dir.empty())
            if (const char* env = std::getenv("OBOL_DATA_DIR"); env && *env) dir = env;
        if (dir.empty()) {
            const AppIdentity& app = Application::identity();
            // SDL allocates this path, so it is copied into dir before SDL_free releases it. A
            // null result falls back to the current directory.
            if (char* pref = SDL_GetPrefPath(app.dataOrganisation.c_str(), app.dataApplication.c_str())) {
                dir = pref;
                SDL_free(pref);
            } else {
                dir = ".";
            }
        }
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        // The error_code overload reports failure without throwing, and an existing folder is no
        // error. The path is cached even after a failure, so the message is logged once rather
        // than on each call.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) Log::Error("[Device] cannot create the data folder {}: {}", dir, ec.message());
        gDataFolder = dir;
    }
    return gDataFolder;
}

const std::string& Device::DeviceId() {
    if (gDeviceId.empty()) {
        std::string id = Application::options().deviceId;
        if (id.empty())
            if (const char* env = std::getenv("OBOL_DEVICE_ID"); env && *env) id = env;
        if (id.empty()) {
            std::string file = DataFolder() + "/device_id";
            std::ifstream in(file);
            std::getline(in, id);
            // Covers both a missing file and one whose first line is empty. If the write fails,
            // the new id still serves this run, but the next run finds no stored id and generates
            // another.
            if (id.empty()) {
                id = GenerateId();
                std::ofstream out(file, std::ios::trunc);
                out << id << "\n";
                if (!out) Log::Error("[Device] cannot store the device id in {}", file);
            }
        }
        gDeviceId = id;
    }
    return gDeviceId;
}

// DataFolder and DeviceId return references to these strings, so references obtained earlier read
// empty until the next lookup.
void Device::ResetCache() {
    gDataFolder.clear();
    gDeviceId.clear();
}

namespace {
DeviceBackend* gBackend = nullptr;
}

DeviceBackend& Device::backend() {
    static NullDeviceBackend fallback;
    // The fallback is one static object, so its counters and last URL add up across calls. The
    // installed backend is not owned here and must outlive its use.
    return gBackend ? *gBackend : fallback;
}

void Device::SetBackend(DeviceBackend* backend) { gBackend = backend; }

std::string Device::AppVersion() { return Application::Version(); }
std::string Device::AppIdentifier() { return Application::identifier(); }

Vec2i Device::ScreenSize() { return backend().ScreenSize(); }

float Device::Dpi() {
    float d = backend().Dpi();
    return d > 0 ? d : 96.0f;
}

bool Device::IsAllowedURL(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    // The unsigned type matters: with a signed char, UTF-8 bytes would be negative and fail the
    // 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    if (scheme == "mailto") return url.size() > colon + 1;
    if (scheme == "http" || scheme == "https")
        return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3 && url[colon + 3] != '/';
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsAllowedURL(url)) {
        Log::Warning("[Device] OpenURL refused (only http, https and mailto links open): {}", url);
        return false;
    }
    return backend().OpenURL(url);
}

void Device::HapticLightImpact() { backend().HapticLightImpact(); }

bool NullDeviceBackend::OpenURL(const std::string& url) {
    ++urlsOpened;
    lastUrl = url;
    Log::Info("[Device] (headless) would open {}", url);
    return true;
}

}  // namespace engine
