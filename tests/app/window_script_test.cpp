// A script played in a window keeps the game's own clock, as a headless one does: its waits and
// presses count frames, so the fight it plays depends only on the seed and the script, never on
// how long the machine takes to draw a frame.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/ScriptedGame.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Two runs side by side compete for the processor, so their frame times differ; on the game's
// clock both still fight the same fight and draw the same frame, byte for byte.
TEST(WindowScripts, ASeededFightInAWindowDrawsTheSameFrameTwice) {
    std::vector<std::string> dirs = {apptest::ReturningPlayerDir("obol-window-a"),
                                     apptest::ReturningPlayerDir("obol-window-b")};
    std::vector<std::future<apptest::Outcome>> pending;
    for (const std::string& dir : dirs)
        pending.push_back(apptest::PlayScriptInWindowAsync("versus_window.play", dir, 7));
    std::vector<std::string> frames;
    for (size_t i = 0; i < dirs.size(); ++i) {
        const apptest::Outcome r = pending[i].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        frames.push_back(ReadBytes(dirs[i] + "/versus_window.png"));
        ASSERT_GT(frames.back().size(), 1000u) << "no screenshot in " << dirs[i] << "\n" << r.output;
    }
    EXPECT_TRUE(frames[0] == frames[1])
        << "the two fights drew different frames: " << dirs[0] << " and " << dirs[1];
}
