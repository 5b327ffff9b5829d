// Pointer phases as the UI event system sees them.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/Harness.h"

using namespace engine;

// Pointer calls take effect at the next step, so each phase is read after one. The delta covers
// the last move only, (15, 12) - (10, 10) = (5, 2), while the start position stays where the
// finger landed. An ended pointer remains for one frame and is then removed.
TEST(InputPointerTest, PhasesBeganMovedStationaryEnded) {
    testsupport::Harness h;
    Input::PointerDown(7, {10, 10});
    h.Step();
    ASSERT_NE(Input::FindPointer(7), nullptr);
    EXPECT_EQ(Input::FindPointer(7)->phase, PointerPhase::Began);
    Input::PointerMove(7, {15, 12});
    h.Step();
    EXPECT_EQ(Input::FindPointer(7)->phase, PointerPhase::Moved);
    EXPECT_EQ(Input::FindPointer(7)->delta, Vec2(5, 2));
    EXPECT_EQ(Input::FindPointer(7)->startPosition, Vec2(10, 10));
    h.Step();
    EXPECT_EQ(Input::FindPointer(7)->phase, PointerPhase::Stationary);
    Input::PointerUp(7, {15, 12});
    h.Step();
    EXPECT_EQ(Input::FindPointer(7)->phase, PointerPhase::Ended);
    h.Step();
    EXPECT_EQ(Input::FindPointer(7), nullptr);
}

// Both calls come before the same frame, so the end is held back to the next one. Otherwise code
// that looks once per frame would miss the press.
TEST(InputPointerTest, ATapWithinOneFrameIsBeganThenEnded) {
    testsupport::Harness h;
    Input::PointerDown(1, {5, 5});
    Input::PointerUp(1, {5, 5});
    h.Step();
    ASSERT_NE(Input::FindPointer(1), nullptr);
    EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Began);
    h.Step();
    ASSERT_NE(Input::FindPointer(1), nullptr);
    EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Ended);
    h.Step();
    EXPECT_TRUE(Input::pointers().empty());
}

// Cancelled pointers still pass through one Ended frame before they disappear, just like lifted
// ones.
TEST(InputPointerTest, CancelEndsEveryPointer) {
    testsupport::Harness h;
    Input::PointerDown(1, {5, 5});
    Input::PointerDown(2, {50, 5});
    h.Step();
    Input::CancelPointers();
    h.Step();
    for (auto& p : Input::pointers()) EXPECT_EQ(p.phase, PointerPhase::Ended);
    h.Step();
    EXPECT_TRUE(Input::pointers().empty());
}
