// The committed start-up screens equal a fresh run of their generator.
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

TEST(UIScreenGenerator, RerunReproducesTheCommittedScreens) {
    const std::string src = testsupport::Harness::SourceDir();
    const std::string out = testsupport::Harness::MakeTempDir("obol-ui-gen");
    // Both paths are ours (the source tree and a fresh temp folder), quoted for the shell.
    const std::string cmd = "python3 '" + src + "/tools/gen_ui_screens.py' --out '" + out + "' --list > '" + out +
                            "/written.txt'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream list(out + "/written.txt");
    std::string rel;
    int files = 0;
    while (std::getline(list, rel)) {
        if (rel.empty()) continue;
        ++files;
        EXPECT_EQ(ReadAll(fs::path(out) / rel), ReadAll(fs::path(src) / "assets" / rel)) << rel;
    }
    EXPECT_EQ(files, 7);
    fs::remove_all(out);
}

}  // namespace
