// The shipped AI profiles against a scripted human who only taps ATK, in the real battle scene:
// a seeded battle per difficulty (one each keeps the test short), where HARD must win more often and sooner
// than EASY. The full table is the ai_difficulty program's.
#include <gtest/gtest.h>

#include "tests/fighters/ai_difficulty_battles.h"

namespace {

constexpr int kBattles = 1;
constexpr uint64_t kFirstSeed = 101;

TEST(AiDifficulty, HardWinsMoreOftenAndSoonerThanEasyAgainstAnAttackMasher) {
    aitable::Summary easy = aitable::PlayBattles(obol::GameDifficult::EASY, kBattles, kFirstSeed);
    aitable::Summary hard = aitable::PlayBattles(obol::GameDifficult::HARD, kBattles, kFirstSeed);
    EXPECT_EQ(easy.unfinished + hard.unfinished, 0);
    EXPECT_TRUE(aitable::PlaysHarder(hard, easy))
        << "EASY won " << easy.cpuWins << "/" << kBattles << " in " << easy.meanWinSeconds << " s, HARD "
        << hard.cpuWins << "/" << kBattles << " in " << hard.meanWinSeconds << " s";
}

}  // namespace
