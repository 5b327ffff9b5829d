// The game program as a player or a script starts it: exit codes and what it prints for a bad
// command line, for a machine without a display, and for a machine without a sound card.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/ProgramRun.h"
#include "tests/support/Harness.h"

namespace {

using apptest::Outcome;

/// Runs the game with `env` (a prefix for env(1)) and `args`, waiting at most 60 s.
Outcome Game(const std::string& env, const std::string& args) {
    const std::string data = testsupport::Harness::MakeTempDir("obol-program");
    return apptest::RunCommand("env " + env + " timeout 60 " OBOL_BINARY_DIR "/obol-arena " + args +
                               " --data-dir " + data + " --device-id program-test 2>&1");
}

// No display of any kind, whatever the machine running the tests has.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

}  // namespace

TEST(GameProgramTest, CommandLineExitCodes) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "Usage: obol-arena"},
        {"--version", 0, "Obol Arena "},
        {"--headless --frames abc", 2, "--frames: 'abc' is not a whole number"},
        {"--headless --frames -1", 2, "--frames: '-1'"},
        {"--headless --seed banana", 2, "--seed: 'banana'"},
        {"--headless --what", 2, "not expected: --what"},
        {"--headless --assets /no/such/folder", 2, "the folder /no/such/folder does not exist"},
        {"--headless --frames 3 --seed 7", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Game(kNoDisplay, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(GameProgramTest, WithoutADisplayItSaysSoAndExits1UnlessTheOffscreenDriverIsAsked) {
    Outcome none = Game(kNoDisplay, "--frames 3");
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("no display found"), std::string::npos) << none.output;
    EXPECT_NE(none.output.find("--headless"), std::string::npos) << none.output;
    EXPECT_NE(none.output.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << none.output;

    Outcome offscreen = Game(kNoDisplay + " SDL_VIDEODRIVER=offscreen", "--frames 3");
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.output;
    EXPECT_EQ(offscreen.output.find("no display"), std::string::npos) << offscreen.output;
}

TEST(GameProgramTest, NoSoundCardGivesTheGamesOwnLineOnly) {
    // ALSA's real driver, on a machine that may have no sound card: whatever happens, the
    // sound system's own diagnostics stay out of the output.
    Outcome r =
        Game("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa", "--frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    size_t audioLines = 0;
    for (size_t at = r.output.find("[Audio]"); at != std::string::npos; at = r.output.find("[Audio]", at + 1))
        ++audioLines;
    EXPECT_LE(audioLines, 1u) << r.output;
}

TEST(GameProgramTest, InputScriptRunsAgainstTheMainMenu) {
    const std::string dir = testsupport::Harness::MakeTempDir("obol-script");
    auto script = [&](const char* name, const char* text) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
        return path;
    };
    struct Case {
        std::string file;
        int exitCode;
        const char* says;
    } cases[] = {
        // The first launch goes from the menu's privacy notice, once accepted, to the VS screen
        // of its first battle; the menu stays under it until the battle begins.
        {script("ok.txt",
                "wait-for PolicyPopup/Panel/Inner/ButtonOk 300\ntap PolicyPopup/Panel/Inner/ButtonOk\n"
                "wait-for PreBattle 10\ntap PreBattle/VS\nwait 5\n"
                "wait-for MainMenu/StartButton 10\nquit\nwait-for Nothing 1\n"),
         0, ""},
        // Once the battle has begun the VS screen is closed: a tap on it fails.
        {script("twice.txt",
                "wait-for PolicyPopup/Panel/Inner/ButtonOk 300\ntap PolicyPopup/Panel/Inner/ButtonOk\n"
                "wait-for PreBattle 10\ntap PreBattle/VS\nwait-for BattleMenu 300\ntap PreBattle/VS\n"),
         3, "[InputScript] line 6: tap PreBattle/VS: the object is not active"},
        {script("late.txt", "wait-for MainMenu/StartButton\nwait-for Popup/WinPopup 20\n"), 3,
         "[InputScript] line 2: wait-for Popup/WinPopup 20: nothing active after 20 frames"},
        {script("miss.txt", "wait 2\ntap MainMenu/NoSuchButton\n"), 3,
         "[InputScript] line 2: tap MainMenu/NoSuchButton: no such object"},
        {script("bad.txt", "wait 2\nwiggle\n"), 2, "bad.txt, line 2: wiggle: unknown command"},
        {dir + "/absent.txt", 2, "--input-script: File does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Outcome r = Game("SDL_AUDIODRIVER=dummy", "--headless --frames 2000 --input-script " + c.file);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}
