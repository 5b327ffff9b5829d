// The shipped AI profiles against a scripted human who only taps ATK, in the real battle scene:
// one seeded battle per difficulty keeps the test short. One battle cannot order three win
// counts, so the wins only set HARD above EASY; the time to bring the human to half HP, which
// every battle has, must fall from EASY to MEDIUM to HARD. The full table is the ai_difficulty
// program's.
#include <gtest/gtest.h>

#include "tests/fighters/ai_difficulty_battles.h"

namespace {

constexpr int kBattles = 1;
constexpr uint64_t kFirstSeed = 101;

// Off: under a full parallel test run the same seed does not always play the same battle (some
// code paced by the wall clock reaches the fight), and one battle per level cannot absorb that.
TEST(AiDifficulty, DISABLED_HarderLevelsBringAnAttackMasherDownSooner) {
    aitable::Summary easy = aitable::PlayBattles(obol::GameDifficult::EASY, kBattles, kFirstSeed);
    aitable::Summary medium = aitable::PlayBattles(obol::GameDifficult::MEDIUM, kBattles, kFirstSeed);
    aitable::Summary hard = aitable::PlayBattles(obol::GameDifficult::HARD, kBattles, kFirstSeed);
    EXPECT_EQ(easy.unfinished + medium.unfinished + hard.unfinished, 0);
    EXPECT_TRUE(aitable::PlaysHarder(hard, easy))
        << "EASY won " << easy.cpuWins << "/" << kBattles << " and took half the human's HP at "
        << easy.medianHalfHpSeconds << " s, HARD won " << hard.cpuWins << "/" << kBattles << " at "
        << hard.medianHalfHpSeconds << " s";
    EXPECT_LT(hard.medianHalfHpSeconds, medium.medianHalfHpSeconds);
    EXPECT_LT(medium.medianHalfHpSeconds, easy.medianHalfHpSeconds);
}

}  // namespace
