/*
 * Starts the built game program as a separate process with an input script and reads back what it
 * left: its printed output, its save file and its analytics lines. A run begins with a data
 * folder, which may be prepared with a save, and the readers are given the same folder once the
 * run has ended. Writing, playing and reading share one device id, because the save is keyed by
 * it.
 */
#include "tests/app/ScriptedGame.h"

#include <fstream>
#include <regex>

#include "framework/save/LoadGameDictionary.h"
#include "framework/save/SaveGameManager.h"
#include "tests/support/Harness.h"

namespace apptest {

std::string ReturningPlayerDir(const std::string& prefix) {
    const std::string dir = testsupport::Harness::MakeTempDir(prefix);
    const engine::json record = {{"SAVE_VERSION", 4},
                                 {"IsDoneTutorial", true},
                                 {"TutorialStep", 2},
                                 {"MatchCount", 3},
                                 {"LastSelectFighters", {0}}};
    Corvid::LoadGameDictionary file;
    // The record goes in as JSON text inside the outer dictionary, so reading it takes two steps:
    // the file first, then the string, as SavedRecord does.
    file.Set("SaveGameData", record.dump());
    Corvid::SaveGameManager::WriteSaveFile(dir + "/", Corvid::SaveGameManager::MANDATORY_SAVE_NAME,
                                           file.ToJson(), false, false, kScriptDeviceId, false);
    return dir;
}

namespace {
// The program's arguments for a scripted run of tests/scripts/`script` on `dataDir`.
std::string ScriptArguments(const std::string& script, const std::string& dataDir, int seed) {
    // Starts with a space because it is appended to the program's path, and ends by joining
    // standard error to the output that RunCommand captures. Nothing is quoted, so the script name
    // and folder must not contain spaces or shell characters.
    return " --seed " + std::to_string(seed) + " --input-script " + testsupport::Harness::SourceDir() +
           "/tests/scripts/" + script + " --data-dir " + dataDir + " --device-id " + kScriptDeviceId +
           " 2>&1";
}
}  // namespace

Outcome PlayScript(const std::string& script, const std::string& dataDir, int seed) {
    // If the limit of 600 s is reached, timeout ends the game and itself exits with 124, which
    // becomes the outcome's exit code.
    return RunCommand("env SDL_AUDIODRIVER=dummy timeout 600 " OBOL_BINARY_DIR "/obol-arena --headless" +
                      ScriptArguments(script, dataDir, seed));
}

std::future<Outcome> PlayScriptAsync(const std::string& script, const std::string& dataDir, int seed) {
    // The arguments are captured by value, since the caller's strings may be gone before the
    // thread reads them. The returned future must be kept: destroying it waits for the run, so
    // ignoring it would make the runs follow one another.
    return std::async(std::launch::async, [=] { return PlayScript(script, dataDir, seed); });
}

std::future<Outcome> PlayScriptInWindowAsync(const std::string& script, const std::string& dataDir,
                                             int seed) {
    // The command changes into the data folder first and also passes that folder as an argument,
    // so the path must be absolute; a relative one would be looked up inside itself.
    return std::async(std::launch::async, [=] {
        return RunCommand(
            "cd " + dataDir +
            " && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 600 " OBOL_BINARY_DIR
            "/obol-arena" +
            ScriptArguments(script, dataDir, seed));
    });
}

std::vector<std::string> BattleEndings(const std::string& output) {
    std::vector<std::string> out;
    // The group takes the rest of the line after the prefix, so "[BattleManager] battle end: win"
    // yields "win". Being static, the pattern is compiled once.
    static const std::regex line(R"(\[BattleManager\] battle end: ([^\n]*))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

engine::json SavedRecord(const std::string& dataDir, const std::string& key) {
    auto plain = Corvid::SaveGameManager::ReadSaveFile(
        dataDir + "/", Corvid::SaveGameManager::MANDATORY_SAVE_NAME, kScriptDeviceId);
    if (!plain) return nullptr;
    auto file = Corvid::LoadGameDictionary::FromJson(*plain);
    const std::string* record = file ? file->Find(key) : nullptr;
    // A missing record gives null, as an unreadable file does, but text that fails to parse gives
    // a discarded value, for which is_null() is false.
    return record ? engine::json::parse(*record, nullptr, false) : engine::json();
}

std::vector<engine::json> AnalyticsEvents(const std::string& dataDir, const std::string& event) {
    std::vector<engine::json> out;
    std::ifstream analytics(dataDir + "/hosted_analytics.jsonl");
    // A missing file ends the loop at once and gives an empty list. A line that does not parse
    // becomes a discarded value, which is no object, and is passed over.
    for (std::string l; std::getline(analytics, l);) {
        engine::json j = engine::json::parse(l, nullptr, false);
        if (j.is_object() && j.value("event", "") == event && j.contains("params"))
            out.push_back(j["params"]);
    }
    return out;
}

}  // namespace apptest
