// An energy wave in the real battle scene, with the real battle camera: the screen darkens, the
// fighter's overlay shows behind the beam, the beam lands its hits, and afterwards the screen
// brightens, the overlays go and both fighters stand idle. With a window it writes
// build/<preset>/screens/skills_wave_battle_<w>x<h>.png for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleCamera.h"
#include "battle/BattleManager.h"
#include "battle/ScreenEffectCollection.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BaseCharacter.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "skills/PoolingList.h"
#include "skills/UltimateBeam.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"
#include "tests/support/OffscreenWindow.h"

using namespace obol;

namespace {

constexpr int kDax = 16, kCalla = 9;

/// Boots the game, enters a versus battle of dax (an energy wave) against calla, fires the wave
/// and calls look() mid-beam; then lets the ultimate run out.
void WaveBattle(int w, int h, bool window) {
    testsupport::Harness harness;
    std::unique_ptr<engine::SdlPlatform> win;
    if (window) {
        win = testsupport::OpenOffscreenWindow(w, h);
        ASSERT_TRUE(win->ok()) << "offscreen SDL window unavailable";
    }
    ASSERT_TRUE(testsupport::BootToTheMenus(harness));
    // In training the computer stands still.
    BattleManager* battle = testsupport::EnterBattle(harness, GameMode::TRAINING, kDax, kCalla);
    ASSERT_NE(battle, nullptr);
    battle->StartActionPhase();
    ASSERT_TRUE(harness.StepUntil(
        [] { return BattleCamera::instance() && BattleCamera::instance()->mIsInitDone; }, 60));
    harness.Step(2);
    BattleManager* m = BattleManager::instance();
    BaseCharacter* p1 = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* p2 = m->NPCInfo->CurrentCharacter();
    ASSERT_TRUE(p1 && p2);
    ASSERT_TRUE(harness.StepUntil([&] { return m->FightStarted; }, 8 * 45)) << "the fight-start banner ends";
    p1->transform()->SetPosition({-70, p1->transform()->position().y, 0});
    p2->transform()->SetPosition({70, p2->transform()->position().y, 0});
    harness.Step(5);
    BattleCamera* cam = BattleCamera::instance();

    auto* pool = dynamic_cast<PoolingList*>(p1->pool.get());
    ASSERT_NE(pool, nullptr);
    engine::GameObject* beamGo = pool->UltimateDmgObject(0);
    ASSERT_NE(beamGo, nullptr);
    auto* beam = beamGo->GetComponent<UltimateBeam>();
    int hp = p2->HP();
    p1->SetKI(p1->maxKI());
    ASSERT_TRUE(p1->ultimateSkillState->CanEnterState());
    p1->ChangeState(p1->ultimateSkillState);
    ASSERT_TRUE(harness.StepUntil([&] { return beam->hitTarget; }, 3 * 45));
    harness.Step(12);  // into its hits
    EXPECT_LT(p2->HP(), hp);
    EXPECT_TRUE(beamGo->activeSelf());
    EXPECT_GT(cam->FlashFX->color.a, 0.5f) << "the screen is dark behind the beam";
    EXPECT_EQ(ScreenEffectCollection::I->ActiveNames(), std::vector<std::string>{BattleCamera::FxName(p1)});
    if (window) {
        const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(win->SaveScreenshot(dir + "/skills_wave_battle_" + std::to_string(w) + "x" +
                                        std::to_string(h) + ".png"));
        // Drawing every frame is slow: the end of the run is the headless test's to check.
        testsupport::ResetGameProcessState();
        engine::Engine::Reset();
        return;
    }
    ASSERT_TRUE(harness.StepUntil(
        [&] { return p1->stateID() == StateID::IdleStateID && p2->stateID() == StateID::IdleStateID; },
        5 * 45));
    harness.Step(30);
    EXPECT_FALSE(beamGo->activeSelf());
    EXPECT_TRUE(ScreenEffectCollection::I->ActiveNames().empty());
    EXPECT_LT(cam->FlashFX->color.a, 0.5f) << "brightening again";
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}

TEST(WaveBattle, DarkensShowsTheOverlayBehindTheBeamAndEndsWithBothIdle) {
    WaveBattle(1280, 720, false);
}
TEST(WaveBattleScreenshots, At1280x720) {
    WaveBattle(1280, 720, true);
}

}  // namespace
