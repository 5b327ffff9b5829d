// A power-up in the fight reads no file: the battle reads every later level's skeleton while it
// loads, behind the VS screen, so the first rise to each level in a battle does not stop the
// fight to read and parse it.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleCamera.h"
#include "battle/BattleManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "game/data/GameEnums.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

constexpr int kRoan = 15, kNyx = 11;  // three power levels each, a skeleton per level

std::string SkeletonName(BaseCharacter* f) {
    auto* skel = f->GetComponentInChildren<engine::SkeletonAnimation>();
    return skel && skel->skeletonData ? skel->skeletonData->name : std::string();
}

/// Transforms f as charging with a full pool does, and runs the transformation out.
void PowerUp(testsupport::Harness& h, BaseCharacter* f) {
    f->SetKI(f->maxKI());
    f->ChangeState(f->chargeEnergyState);
    h.StepUntil([f] { return f->stateID() != StateID::ChargeEnergyStateID; }, 3 * 45);
    h.Step(10);
}

TEST(PowerUpPreload, EveryRiseInTheFightReadsNoFile) {
    testsupport::Harness h;
    ASSERT_TRUE(testsupport::BootToTheMenus(h));
    BattleManager* battle = testsupport::EnterBattle(h, GameMode::TRAINING, kRoan, kNyx);
    ASSERT_NE(battle, nullptr);
    battle->StartActionPhase();
    ASSERT_TRUE(
        h.StepUntil([] { return BattleCamera::instance() && BattleCamera::instance()->mIsInitDone; }, 60));
    ASSERT_TRUE(h.StepUntil([&] { return battle->FightStarted; }, 8 * 45));
    BaseCharacter* fighters[] = {battle->PlayerInfo->CurrentCharacter(), battle->NPCInfo->CurrentCharacter()};
    for (BaseCharacter* f : fighters) {
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->levelPowerInfo.size(), 3u);
        for (int level = 1; level < 3; ++level) {
            SCOPED_TRACE(f->name() + " to level " + std::to_string(level));
            std::string before = SkeletonName(f);
            uint64_t reads = engine::Resources::FilesRead();
            PowerUp(h, f);
            ASSERT_EQ(f->currentPowerLevel, level);
            // The harness starts with an empty cache: the new skeleton was read, but not now.
            EXPECT_NE(SkeletonName(f), before);
            EXPECT_EQ(engine::Resources::FilesRead() - reads, 0u);
        }
    }
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}

}  // namespace
