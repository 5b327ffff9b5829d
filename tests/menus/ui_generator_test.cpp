// The committed start-up screens equal a fresh run of their generator.
#include <gtest/gtest.h>

#include "tests/support/CommittedOutput.h"

namespace {

TEST(UIScreenGenerator, RerunReproducesTheCommittedScreens) {
    // the game's screens, the tutorial overlay and the debug picker with its choice button
    EXPECT_EQ(testsupport::CompareWithCommitted("gen_ui_screens.py"), 36);
}

}  // namespace
