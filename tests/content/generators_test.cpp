// The committed generated content equals a fresh run of the generators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/CommittedOutput.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CompareWithCommitted;
using testsupport::ReadFileBytes;

TEST(Generators, RerunReproducesTheCommittedData) {
    // tables, fighter data, skeletons, stages and shells
    EXPECT_GT(CompareWithCommitted("gen_content.py"), 140);
}

TEST(Generators, RerunReproducesTheCommittedArt) {
    // portraits, icons and the art kit (about a minute of pure-Python rendering)
    EXPECT_GT(CompareWithCommitted("gen_art.py"), 80);
}

TEST(ContactSheet, ToolRendersEveryFighterLevelIntoOnePng) {
    const std::string out = testsupport::Harness::MakeTempDir("obol-sheet");
    // The tool is built with the project next to the tests; paths are ours, quoted.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen '" + std::string(OBOL_BINARY_DIR) +
                            "/contact_sheet' --out '" + out + "/sheet.png' > '" + out + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFileBytes(out + "/log.txt");
    std::string png = ReadFileBytes(out + "/sheet.png");
    ASSERT_GT(png.size(), 10000u);
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
    const std::string log = ReadFileBytes(out + "/log.txt");
    EXPECT_NE(log.find(" fighter levels"), std::string::npos) << log;
    fs::remove_all(out);
}

}  // namespace
