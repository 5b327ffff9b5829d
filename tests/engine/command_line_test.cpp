// The command line: every flag with a good value, bad values and unknown flags (exit 2 with a
// message naming the flag), --help and --version.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "tests/support/Harness.h"

using engine::CommandLine;
using engine::LaunchOptions;

namespace {

// Feeds argument lists to the launch option parser and checks the result it returns: whether to
// run, the exit code, the two texts and the options. Parse puts a full program path in front, as a
// shell would, and hands over plain C strings, so the tests list just the flags. A good line must
// run with code 0 and no error, a bad one must stop with code 2 and an error text, and help or
// version must stop with code 0 and an output text.
CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/games/obol-arena");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args, so args must not grow or change between this
    // loop and the call.
    for (auto& a : args) argv.push_back(a.c_str());
    return LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

}  // namespace

TEST(CommandLineTest, GoodFlagsAreRead) {
    testsupport::Harness h;
    const std::string assets = testsupport::Harness::SourceDir() + "/assets";
    // Covers both ways to give a value, as the next argument and after an equals sign. The seed is
    // 2^64 - 1, the largest that 64 bits hold; one more is among the refused values in the next
    // test.
    CommandLine cl =
        Parse({"--headless", "--frames", "90", "--seed=18446744073709551615", "--assets", assets,
               "--data-dir", "/tmp/obol-saves", "--device-id", "ci-device", "--screenshot", "shot.png"});
    ASSERT_TRUE(cl.run) << cl.error;
    EXPECT_EQ(cl.exitCode, 0);
    EXPECT_TRUE(cl.error.empty());
    const LaunchOptions& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.assetsDir, assets);
    EXPECT_EQ(o.dataDir, "/tmp/obol-saves");
    EXPECT_EQ(o.deviceId, "ci-device");
    EXPECT_EQ(o.screenshot, "shot.png");

    // Nothing given: a windowed run until quit, with the built-in seed and default folders.
    CommandLine none = Parse({});
    ASSERT_TRUE(none.run);
    EXPECT_FALSE(none.options.headless);
    // -1 stands for no frame limit. It cannot be typed as a value, because --frames refuses
    // anything below 1.
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_FALSE(none.options.hasSeed);
    EXPECT_TRUE(none.options.assetsDir.empty());

    // Read as octal, 010 would give 8 instead of 10. A seed of 0 still counts as given, which is
    // why hasSeed is kept apart from the value.
    CommandLine decimal = Parse({"--frames", "010", "--seed", "0"});
    ASSERT_TRUE(decimal.run);
    EXPECT_EQ(decimal.options.frames, 10);  // decimal, never octal
    EXPECT_TRUE(decimal.options.hasSeed);
    EXPECT_EQ(decimal.options.seed, 0u);
}

TEST(CommandLineTest, BadValuesAndUnknownFlagsExitWith2AndSayWhatIsWrong) {
    testsupport::Harness h;
    // This folder and the file in it give --assets two of its three failures: a folder without
    // game assets and a path that is not a folder. The third is a path that does not exist.
    const std::string empty = testsupport::Harness::MakeTempDir("obol-empty-assets");
    const std::string file = empty + "/file.txt";
    { std::ofstream(file) << "x"; }
    // The message is a fragment to be found in the error, not the whole text. Some cases name just
    // the flag, such as --frames without a value or given twice.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames", "-1"}, "--frames: '-1' is not a whole number of frames of at least 1"},
        {{"--frames", "0"}, "--frames: '0' is not a whole number"},
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
        {{"--frames", "12x"}, "--frames: '12x'"},
        {{"--frames", "0x10"}, "--frames: '0x10'"},
        {{"--frames", "99999999999"}, "--frames: '99999999999'"},
        {{"--frames"}, "--frames"},
        {{"--frames", "5", "--frames", "6"}, "--frames"},
        {{"--seed", "banana"}, "--seed: 'banana' is not a whole number"},
        {{"--seed", "-3"}, "--seed: '-3'"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616'"},
        {{"--assets", "/no/such/folder"}, "--assets: the folder /no/such/folder does not exist"},
        {{"--assets", empty}, "--assets: the folder " + empty + " holds no game assets"},
        {{"--assets", file}, "--assets: " + file + " is not a folder"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--device-id", ""}, "--device-id"},
        {{"--bogus"}, "not expected: --bogus"},
        {{"--headless=maybe"}, "--headless"},
        {{"stray"}, "not expected: stray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        CommandLine cl = Parse(c.args);
        EXPECT_FALSE(cl.run);
        EXPECT_EQ(cl.exitCode, 2);
        // The complaint belongs in error alone; output is kept for text that was asked for.
        EXPECT_TRUE(cl.output.empty());
        EXPECT_NE(cl.error.find(c.message), std::string::npos) << cl.error;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(cl.error.rfind("obol-arena: ", 0), 0u) << cl.error;  // the program, not its path
        EXPECT_NE(cl.error.find("obol-arena --help"), std::string::npos) << cl.error;
    }
}

TEST(CommandLineTest, HelpAndVersionPrintAndExit0) {
    testsupport::Harness h;
    for (const char* flag : {"--help", "-h"}) {
        // Help comes after a valid flag here and must still stop the run.
        CommandLine help = Parse({"--frames", "5", flag});
        EXPECT_FALSE(help.run) << flag;
        EXPECT_EQ(help.exitCode, 0) << flag;
        EXPECT_TRUE(help.error.empty()) << flag;
        for (const char* part : {"Obol Arena", "Usage: obol-arena", "--headless", "--frames N", "--seed S",
                                 "--assets DIR", "--data-dir DIR", "--device-id ID", "--screenshot FILE",
                                 "--version", "SDL_VIDEODRIVER=offscreen"})
            EXPECT_NE(help.output.find(part), std::string::npos) << flag << ": " << part;
    }
    CommandLine version = Parse({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so extra text or a missing line break at the end fails.
    EXPECT_EQ(version.output, "Obol Arena " + engine::Application::version() + "\n");
}
