// The committed generated content equals a fresh run of the generators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs one generator into a fresh folder and compares everything it wrote with the committed
// copy. Returns the number of files compared.
int CompareWithCommitted(const std::string& script) {
    const std::string src = testsupport::Harness::SourceDir();
    const std::string out = testsupport::Harness::MakeTempDir("obol-gen");
    // Both paths are ours (the source tree and a fresh temp folder), quoted for the shell.
    const std::string cmd = "python3 '" + src + "/tools/" + script + "' --out '" + out + "' --list > '" + out +
                            "/written.txt'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream list(out + "/written.txt");
    std::string rel;
    int files = 0;
    while (std::getline(list, rel)) {
        if (rel.empty()) continue;
        ++files;
        fs::path committed = fs::path(src) / "assets" / rel;
        if (!fs::exists(committed)) {
            ADD_FAILURE() << rel << " is generated but not committed";
            continue;
        }
        EXPECT_EQ(ReadAll(fs::path(out) / rel), ReadAll(committed)) << rel << " differs from a fresh run";
    }
    fs::remove_all(out);
    return files;
}

TEST(Generators, RerunReproducesTheCommittedData) {
    // tables, fighter data, skeletons, stages and shells
    EXPECT_GT(CompareWithCommitted("gen_content.py"), 140);
}

TEST(Generators, RerunReproducesTheCommittedArt) {
    // portraits and icons (about a minute of pure-Python rendering)
    EXPECT_GT(CompareWithCommitted("gen_art.py"), 80);
}

}  // namespace

namespace {

TEST(ContactSheet, ToolRendersEveryFighterLevelIntoOnePng) {
    const std::string out = testsupport::Harness::MakeTempDir("obol-sheet");
    // The tool is built with the project next to the tests; paths are ours, quoted.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen '" + std::string(OBOL_BINARY_DIR) +
                            "/contact_sheet' --out '" + out + "/sheet.png' > '" + out + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out + "/log.txt");
    std::string png = ReadAll(out + "/sheet.png");
    ASSERT_GT(png.size(), 10000u);
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
    EXPECT_NE(ReadAll(out + "/log.txt").find(" fighter levels"), std::string::npos) << ReadAll(out + "/log.txt");
    fs::remove_all(out);
}

}  // namespace
