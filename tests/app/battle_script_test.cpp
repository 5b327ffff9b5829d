// Whole battles played by the game program itself, headless, from the scripts in tests/scripts:
// into a battle through the VS screen, to a knock-out by pressing ATK and KI, to the result popup
// the HUD's ending opens (each script waits for it: exit 3 when it never shows). The same seed
// and script on the same save end the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

using Played = apptest::Outcome;

std::string Script(const std::string& name) {
    return testsupport::Harness::SourceDir() + "/tests/scripts/" + name;
}

/// Runs the game headless on `dataDir` with a script, at most 600 s (a debug build on a loaded machine is
/// slow).
Played Play(const std::string& script, const std::string& dataDir, int seed) {
    return apptest::RunCommand("env SDL_AUDIODRIVER=dummy timeout 600 " OBOL_BINARY_DIR
                               "/obol-arena --headless --seed " +
                               std::to_string(seed) + " --input-script " + Script(script) + " --data-dir " +
                               dataDir + " --device-id script-test 2>&1");
}

/// The battle controller's end-of-battle lines ("win after 21.533 s of fight, HP left ...").
std::vector<std::string> Endings(const std::string& output) {
    std::vector<std::string> out;
    static const std::regex line(R"(\[BattleManager\] battle end: ([^\n]*))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

bool Analytics(const std::string& dataDir, const std::string& text) {
    std::ifstream analytics(dataDir + "/hosted_analytics.jsonl");
    for (std::string l; std::getline(analytics, l);)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

/// A save past the first launch: its story battle entered from the first launch's own push of
/// the VS screen and begun. Made once for all the tests here.
const std::string& SettledSave() {
    static const std::string dir = [] {
        std::string d = testsupport::Harness::MakeTempDir("obol-settled");
        Played r = Play("first_launch.play", d, 5);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(Analytics(d, "\"mode\":\"STORY\"")) << "the first launch's battle is the story's";
        return d;
    }();
    return dir;
}

std::string CopyOf(const std::string& save, const char* prefix) {
    std::string d = testsupport::Harness::MakeTempDir(prefix);
    fs::copy(save, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(fs::path(d) / "hosted_analytics.jsonl");
    return d;
}

}  // namespace

// Off until the scripts pass the main menu's own tutorial, which now starts after the first battle
// and covers the Start button the scripts tap.
TEST(BattleScripts, DISABLED_VersusFromTheFighterSelectionEndsByKnockOutTheSameWayTwice) {
    const std::string& save = SettledSave();
    std::vector<std::string> endings;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string dir = CopyOf(save, "obol-versus");
        Played r = Play("versus.play", dir, 11);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<std::string> e = Endings(r.output);
        ASSERT_EQ(e.size(), 1u) << r.output;
        EXPECT_TRUE(Analytics(dir, "\"mode\":\"VERSUS\"")) << "a versus battle was played";
        endings.push_back(e[0]);
    }
    // "win after 31.200 s of fight, HP left 412/980 against 0/900": result, time and HP.
    EXPECT_NE(endings[0].find(" s of fight, HP left "), std::string::npos) << endings[0];
    EXPECT_EQ(endings[0], endings[1]);
}

TEST(BattleScripts, DISABLED_StoryMissionFromTheMapEndsByKnockOut) {
    const std::string dir = CopyOf(SettledSave(), "obol-story");
    Played r = Play("story.play", dir, 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Endings(r.output).size(), 1u) << r.output;
    EXPECT_TRUE(Analytics(dir, "\"mode\":\"STORY\""));
}
