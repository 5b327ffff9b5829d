#pragma once
// Application-wide settings and the command-line options of this run.
#include <cstdint>
#include <string>

namespace engine {

/// Who the game is. The game hands it to the engine first thing at start
/// (Application::SetIdentity); the window title, the per-user data folder, the app identifier
/// and the help and version texts of the command line are taken from it.
struct AppIdentity {
    std::string productName = "Game";             ///< shown to the player: window title, --version
    std::string identifier = "org.example.game";  ///< the application id of the store
    std::string version = "0.0.0";
    std::string userAgent = "Game/1";  ///< sent with every HTTP request
    /// The per-user data folder is <the platform's user data>/<dataOrganisation>/<dataApplication>.
    std::string dataOrganisation = "Game";
    std::string dataApplication = "Game";
};

struct CommandLine;

struct LaunchOptions {
    bool headless = false;
    int frames = -1;                 ///< stop after this many frames (-1: run until quit)
    uint64_t seed = 0;
    bool hasSeed = false;
    std::string assetsDir;           ///< empty: next to the binary, else the source tree's assets/
    std::string dataDir;             ///< empty: OBOL_DATA_DIR, else the platform's folder
    std::string deviceId;            ///< empty: OBOL_DEVICE_ID, else the stored installation id
    std::string screenshot;          ///< PNG written after the last frame
    std::string inputScript;         ///< commands run against the game (engine/ui/InputScript.h)

    /// Reads the command line (argv[0] is the program). Uses the application's identity for
    /// the help and version texts, so SetIdentity comes first. Never exits by itself.
    static CommandLine Parse(int argc, const char* const* argv);
};

/// What the command line asks for.
struct CommandLine {
    LaunchOptions options;
    bool run = true;     ///< false: exit at once with exitCode, printing output and error
    int exitCode = 0;    ///< 0 after --help or --version, 2 for a bad flag or value
    std::string output;  ///< for standard output: the help or the version
    std::string error;   ///< for standard error: what is wrong, and where the help is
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
    /// Call before anything reads the identity: before the command line is read and before
    /// the platform or the data folder is made.
    static void SetIdentity(const AppIdentity& identity) { Identity() = identity; }
    static const AppIdentity& identity() { return Identity(); }
    static const std::string& version() { return Identity().version; }
    static std::string& versionOverride();  ///< tests may replace the version string
    static std::string Version();           ///< the override when set, else version()
    static const std::string& identifier() { return Identity().identifier; }
    static const std::string& productName() { return Identity().productName; }

private:
    static AppIdentity& Identity();
    static inline bool sQuitRequested = false;
};

}  // namespace engine
