/*
 * Reruns a Python generator into a temp folder and uses the list it prints as the guide for
 * comparing each written file with its counterpart under assets/, reading both through
 * ReadFileBytes.
 */
#include "tests/support/CommittedOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/Harness.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // An empty or unopened file puts nothing into s and only sets its fail bit, so str() still
    // returns an empty string.
    s << in.rdbuf();
    return s.str();
}

int CompareWithCommitted(const std::string& script) {
    const std::string src = Harness::SourceDir();
    const std::string out = Harness::MakeTempDir("obol-gen");
    // Both paths are ours (the source tree and a fresh temp folder), quoted for the shell.
    const std::string cmd = "python3 '" + src + "/tools/" + script + "' --out '" + out + "' --list > '" + out +
                            "/written.txt'";
    // A failed run is recorded without stopping: whatever was listed by then is still compared and
    // counted.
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
        EXPECT_EQ(ReadFileBytes((fs::path(out) / rel).string()), ReadFileBytes(committed.string()))
            << rel << " differs from a fresh run";
    }
    fs::remove_all(out);
    return files;
}

}  // namespace testsupport
