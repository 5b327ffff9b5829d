#include "engine/core/Application.h"

#include <cstdlib>
#include <string>

namespace engine {

LaunchOptions& Application::options() {
    static LaunchOptions o;
    return o;
}

std::string& Application::versionOverride() {
    static std::string v;
    return v;
}

std::string Application::Version() { return versionOverride().empty() ? version() : versionOverride(); }

LaunchOptions LaunchOptions::Parse(int argc, char** argv) {
    LaunchOptions o;
    auto value = [&](int& i) -> std::string { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = std::atoi(value(i).c_str());
        else if (a == "--seed") {
            o.seed = std::strtoull(value(i).c_str(), nullptr, 10);
            o.hasSeed = true;
        } else if (a == "--assets") o.assetsDir = value(i);
        else if (a == "--data-dir") o.dataDir = value(i);
        else if (a == "--device-id") o.deviceId = value(i);
        else if (a == "--screenshot") o.screenshot = value(i);
        else o.unknown.push_back(a);
    }
    return o;
}

}  // namespace engine
