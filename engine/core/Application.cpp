/*
 * Holds the process-wide options, identity and version override, and turns the command line into a
 * CommandLine result. Parse registers the flags with CLI11, whose validators reject bad values
 * during parsing, and then converts the numeric texts. Help, version and errors come back as text
 * with run set to false, so the caller does the printing and exiting.
 */
#include "engine/core/Application.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace engine {

LaunchOptions& Application::options() {
    static LaunchOptions o;
    return o;
}

AppIdentity& Application::Identity() {
    static AppIdentity identity;
    return identity;
}

std::string& Application::versionOverride() {
    static std::string v;
    return v;
}

// An empty override counts as none.
std::string Application::Version() { return versionOverride().empty() ? version() : versionOverride(); }

namespace {

/// A decimal whole number in [lo, hi], digits only (no sign, spaces, hex or octal).
template <typename T>
std::optional<T> ReadWhole(const std::string& text, T lo, T hi) {
    // The digit test comes first because from_chars alone would accept a minus sign for signed
    // types and stop quietly at trailing text. "007" passes as 7, while "+5", "0x10" and "" fail.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow arrives through ec: 18446744073709551616 does not fit a uint64_t and is refused
    // rather than wrapped.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

template <typename T>
CLI::Validator WholeNumber(T lo, T hi, const std::string& what) {
    // Captures by copy, since the validator outlives this call's parameters. CLI11 takes an empty
    // string as success and other text as the error message.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            if (ReadWhole<T>(text, lo, hi)) return {};
            return "'" + text + "' is not " + what;
        },
        "");
}

// The asset folder must exist and hold the scene list that scene 0 is read from.
const CLI::Validator kAssetFolder(
    [](std::string& dir) -> std::string {
        namespace fs = std::filesystem;
        // The error_code overloads report a failed lookup as false instead of throwing out of the
        // validator.
        std::error_code ec;
        if (!fs::exists(dir, ec)) return "the folder " + dir + " does not exist";
        if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
        if (!fs::is_regular_file(fs::path(dir) / "Scenes" / "SceneList.json", ec))
            return "the folder " + dir + " holds no game assets (no Scenes/SceneList.json)";
        return {};
    },
    "");

const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "an empty value" : std::string(); }, "");

}  // namespace

CommandLine LaunchOptions::Parse(int argc, const char* const* argv) {
    CommandLine result;
    // An alias into the result, so the values CLI11 writes are already in what gets returned.
    LaunchOptions& o = result.options;
    const AppIdentity& id = Application::identity();
    // argv may be empty or start with null; otherwise the folder part is dropped for the messages.
    std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "game";

    CLI::App app(id.productName + " " + id.version, program);
    app.set_version_flag("--version", id.productName + " " + id.version, "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.footer(
        "Environment: SDL_VIDEODRIVER=offscreen draws into an invisible window (screenshots without a\n"
        "display); OBOL_DATA_DIR and OBOL_DEVICE_ID stand in for --data-dir and --device-id.");

    // Kept as text so that ReadWhole alone decides which number forms are valid. CLI11 holds
    // references to these and to the fields of o, so they must live until parsing is done.
    std::string frames, seed;
    app.add_flag("--headless", o.headless, "no window, no sound; a fixed 1/45 s clock (deterministic)");
    app.add_option("--frames", frames, "stop after N frames and exit 0")
        ->type_name("N")
        ->check(WholeNumber<int>(1, std::numeric_limits<int>::max(), "a whole number of frames of at least 1"));
    app.add_option("--seed", seed, "seed of the game's random source")
        ->type_name("S")
        ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max(),
                                      "a whole number from 0 to 18446744073709551615"));
    app.add_option("--assets", o.assetsDir, "asset folder (default: assets/ next to the binary, else the source tree's)")
        ->type_name("DIR")
        ->check(kAssetFolder);
    app.add_option("--data-dir", o.dataDir, "save folder")->type_name("DIR")->check(kNotEmpty);
    app.add_option("--device-id", o.deviceId, "device id used by the save cipher")->type_name("ID")->check(kNotEmpty);
    app.add_option("--screenshot", o.screenshot, "write the last rendered frame as a PNG")
        ->type_name("FILE")
        ->check(kNotEmpty);
    app.add_option("--input-script", o.inputScript, "run the commands of FILE against the game (exit 3 if one fails)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);

    // In CLI11 the help and version requests derive from ParseError, so their handlers must come
    // before the general one or --help would exit with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.run = false;
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.run = false;
        result.output = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.run = false;
        result.exitCode = 2;
        result.error = program + ": " + e.what() + "\nRun " + program + " --help to see the flags.\n";
        return result;
    }
    // Dereferencing is fine because the validator accepted the same text with the same limits.
    // Without the flag, frames keeps its -1.
    if (!frames.empty()) o.frames = *ReadWhole<int>(frames, 1, std::numeric_limits<int>::max());
    if (!seed.empty()) {
        o.seed = *ReadWhole<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max());
        // Tells an explicit --seed 0 apart from no seed at all, as both leave seed at 0.
        o.hasSeed = true;
    }
    return result;
}

}  // namespace engine
