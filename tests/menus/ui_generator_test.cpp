// The committed start-up screens equal a fresh run of their generator.
#include <gtest/gtest.h>

#include "tests/support/CommittedOutput.h"

namespace {

TEST(UIScreenGenerator, RerunReproducesTheCommittedScreens) {
    EXPECT_EQ(testsupport::CompareWithCommitted("gen_ui_screens.py"), 32);
}

}  // namespace
