// The shipped AI profiles against a scripted human who only taps ATK, in the real battle scene:
// one seeded battle per difficulty keeps the test short. One battle cannot order three win
// counts, so the wins only set HARD above EASY; the time to bring the human to half HP, which
// every battle has, must fall from EASY to MEDIUM to HARD. The full table is the ai_difficulty
// program's.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/sdk/HostedServicesStandIn.h"
#include "engine/sdk/Sdk.h"
#include "tests/fighters/ai_difficulty_battles.h"

namespace {

constexpr int kBattles = 1;
constexpr uint64_t kFirstSeed = 101;

TEST(AiDifficulty, HarderLevelsBringAnAttackMasherDownSooner) {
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

// The hosted SDK's worker holds the remote values back until the battle is about to start, or
// for a second of real time: a worker the machine runs late. On real time the values would land
// in the battle's first frames and turn the pre-battle ad back on after the battle turned it off.
class LateHostedServices : public engine::sdk::HostedServicesStandIn {
  public:
    void FetchAsync(std::function<void()> done) override {
        HostedServicesStandIn::FetchAsync([gate = mGate, done = std::move(done)] {
            {
                std::unique_lock lock(gate->mutex);
                gate->cv.wait_for(lock, std::chrono::seconds(1), [&] { return gate->open; });
            }
            if (done) done();
        });
    }
    void BattleStarting() {
        {
            std::lock_guard lock(mGate->mutex);
            mGate->open = true;
        }
        mGate->cv.notify_all();
    }

  private:
    // Shared with the held task, which may still wait while the stand-in goes away.
    struct Gate {
        std::mutex mutex;
        std::condition_variable cv;
        bool open = false;
    };
    std::shared_ptr<Gate> mGate = std::make_shared<Gate>();
};

TEST(AiDifficulty, ALateSdkWorkerPlaysTheSameBattle) {
    aitable::BattlePlan plan;
    plan.timeLimit = 30;
    const aitable::BattleResult onTime = aitable::PlayBattle(obol::GameDifficult::EASY, 6, plan);

    // Only the SDK slot owns it, so that the battle's harness ends it with the battle.
    auto late = std::make_shared<LateHostedServices>();
    std::weak_ptr<LateHostedServices> watch = late;
    engine::sdk::Sdk::SetHosted(std::move(late));
    plan.beforeBattle = [watch] {
        if (auto sdk = watch.lock()) sdk->BattleStarting();
    };
    const aitable::BattleResult held = aitable::PlayBattle(obol::GameDifficult::EASY, 6, plan);

    EXPECT_GT(onTime.fightSeconds, 0);
    EXPECT_EQ(held.finished, onTime.finished);
    EXPECT_EQ(held.cpuWon, onTime.cpuWon);
    EXPECT_EQ(held.fightSeconds, onTime.fightSeconds);
    EXPECT_EQ(held.cpuHpLeft, onTime.cpuHpLeft);
    EXPECT_EQ(held.humanHpLeft, onTime.humanHpLeft);
    EXPECT_EQ(held.halfHpSeconds, onTime.halfHpSeconds);
}

}  // namespace
