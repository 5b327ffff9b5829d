// A battle left through its result popup by the game program itself, headless, from
// tests/scripts/result.play: fought to a knock-out, the win popup's reward claimed, the battle
// left back to the fighter selection; the save written afterwards counts the battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/JsonTypes.h"
#include "framework/save/SaveGameManager.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceId = "result-test";

apptest::Outcome Play(const std::string& script, const std::string& dataDir) {
    return apptest::RunCommand("env SDL_AUDIODRIVER=dummy timeout 240 " OBOL_BINARY_DIR
                               "/obol-arena --headless --seed 11 --input-script " +
                               testsupport::Harness::SourceDir() + "/tests/scripts/" + script +
                               " --data-dir " + dataDir + " --device-id " + kDeviceId + " 2>&1");
}

/// The player's record ("SaveGameData") of the main save file, or null when it cannot be read.
engine::json SavedGameData(const std::string& dataDir) {
    auto plain = Corvid::SaveGameManager::ReadSaveFile(
        dataDir + "/", Corvid::SaveGameManager::MANDATORY_SAVE_NAME, kDeviceId);
    if (!plain) return nullptr;
    engine::json file = engine::json::parse(*plain, nullptr, false);
    if (!file.is_object() || !file.contains("_keys") || !file.contains("_values")) return nullptr;
    for (size_t i = 0; i < file["_keys"].size() && i < file["_values"].size(); ++i)
        if (file["_keys"][i] == "SaveGameData") {
            const engine::json& v = file["_values"][i];
            return v.is_string() ? engine::json::parse(v.get<std::string>(), nullptr, false) : v;
        }
    return nullptr;
}

int Events(const std::string& dataDir, const std::string& name) {
    std::ifstream analytics(dataDir + "/hosted_analytics.jsonl");
    int n = 0;
    for (std::string l; std::getline(analytics, l);)
        n += l.find("\"event\":\"" + name + "\"") != std::string::npos;
    return n;
}

}  // namespace

TEST(ResultScript, AWonBattleIsLeftThroughItsPopupAndCountedInTheSave) {
    const std::string dir = testsupport::Harness::MakeTempDir("obol-result");
    apptest::Outcome first = Play("first_launch.play", dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const engine::json before = SavedGameData(dir);
    ASSERT_TRUE(before.is_object()) << "the first launch leaves a save";
    fs::remove(fs::path(dir) / "hosted_analytics.jsonl");

    apptest::Outcome r = Play("result.play", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[BattleManager] battle end: win"), std::string::npos) << r.output;
    EXPECT_EQ(Events(dir, "WIN"), 1);
    const engine::json after = SavedGameData(dir);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after.value("MatchCount", 0), before.value("MatchCount", 0) + 1);
    EXPECT_EQ(after.value("WinRecord", 0), before.value("WinRecord", 0) + 1);
    EXPECT_GT(after.value("SoftCurrency", 0), before.value("SoftCurrency", 0));  // the claimed reward
}
