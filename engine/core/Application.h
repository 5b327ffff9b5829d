#pragma once
// Application-wide settings and the command-line options of this run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    int frames = -1;                 ///< stop after this many frames (-1: run until quit)
    uint64_t seed = 0;
    bool hasSeed = false;
    std::string assetsDir;           ///< empty: next to the binary, else the source tree's assets/
    std::string dataDir;             ///< empty: OBOL_DATA_DIR, else the platform's folder
    std::string deviceId;            ///< empty: OBOL_DEVICE_ID, else the stored installation id
    std::string screenshot;          ///< PNG written after the last frame
    std::vector<std::string> unknown;

    /// Parses argv; unknown flags are kept in `unknown` and logged by the caller.
    static LaunchOptions Parse(int argc, char** argv);
};

class Application {
public:
    static inline int targetFrameRate = 45;
    static inline int vSyncCount = 0;
    static inline bool isFocused = true;
    static inline bool isPaused = false;

    static LaunchOptions& options();
    static void Quit() { sQuitRequested = true; }
    static bool quitRequested() { return sQuitRequested; }
    static void ClearQuit() { sQuitRequested = false; }
    static const char* version() { return OBOL_VERSION; }
    static std::string& versionOverride();  ///< tests may replace the version string
    static std::string Version();           ///< the override when set, else version()
    static const char* identifier() { return "com.obolarena.game"; }
    static const char* productName() { return "Obol Arena"; }

private:
    static inline bool sQuitRequested = false;
};

}  // namespace engine
