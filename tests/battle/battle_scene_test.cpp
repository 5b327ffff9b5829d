// The battle scene brings the battle controller and its two mirror-match markers.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "tests/support/Harness.h"

TEST(BattleScene, HoldsTheControllerWithBothIndicatorsHidden) {
    testsupport::Harness h;
    EXPECT_FALSE(obol::BattleManager::IsInstanceValid());
    ASSERT_TRUE(h.LoadScene(1));
    h.Step();
    ASSERT_TRUE(obol::BattleManager::IsInstanceValid());
    obol::BattleManager* m = &obol::BattleManager::I();
    ASSERT_TRUE(m->P1Indicator.get() && m->P2Indicator.get());
    EXPECT_NE(m->P1Indicator.get(), m->P2Indicator.get());
    EXPECT_FALSE(m->P1Indicator->gameObject()->activeSelf());
    EXPECT_FALSE(m->P2Indicator->gameObject()->activeSelf());
    EXPECT_EQ(h.log().Count("[Template]"), 0);
}
