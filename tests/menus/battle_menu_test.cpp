// The battle HUD on a booted game: KI text, the two-layer HP bar's timing, the combo counter,
// the win and lose sequences per mode, the back key; and pictures of it at two screen sizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/IBattleHud.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "game/GameManager.h"
#include "menus/BattleMenu.h"
#include "menus/HitCountEffect.h"
#include "menus/UISpriteAnimation.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/OffscreenWindow.h"

using menutest::MenuTest;
using obol::BattleHudHooks;
using obol::BattleMenu;
using obol::GameMode;

namespace {

struct BattleMenuTest : MenuTest {
    BattleMenu* hud = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        obol::GameManager::P1FighterID = {1};
        obol::GameManager::P2FighterID = {2};
        ClearScreens();
        hud = Push<BattleMenu>(obol::ScreenIds::UIMenuBattle);
        ASSERT_NE(hud, nullptr);
        h.Step(2);
    }
    void TearDown() override {
        BattleHudHooks::Clear();
        obol::BaseCharacter::TutorialRunning = nullptr;
        MenuTest::TearDown();
    }
    float Front(bool p1) { return (p1 ? hud->P1CurrentHP : hud->P2CurrentHP)[0]->fillAmount(); }
    float Rear(bool p1) { return (p1 ? hud->P1DelayHP : hud->P2DelayHP)->fillAmount(); }
    /// Steps until pred holds; returns the seconds of game time it took (-1: never, in 20 s).
    template <typename Pred>
    double SecondsUntil(Pred pred) {
        double start = engine::Time::time;
        return h.StepUntil(pred, 900) ? engine::Time::time - start : -1;
    }
};

TEST_F(BattleMenuTest, RegistersItselfAndShowsPlaceholdersUntilSetUp) {
    EXPECT_EQ(obol::IBattleHud::Current(), hud);
    EXPECT_EQ(hud->P1KiText->text, "50%");
    EXPECT_EQ(hud->P2KiText->text, "50%");
    EXPECT_FALSE(hud->P1Name->text.empty());
    EXPECT_FALSE(Visible(hud->PauseButton.get()));
    EXPECT_FALSE(Visible(hud->VFX_Fight.get()));
    EXPECT_FALSE(Visible(hud->x2DamageNotice.get()));
    // Only the main portrait slot of each row shows.
    EXPECT_TRUE(Visible(hud->P1Background[0].get()));
    EXPECT_FALSE(Visible(hud->P1Background[1].get()));

    struct Case {
        float ki;
        const char* text;
    } cases[] = {{62.9f, "62%"}, {0.4f, "0%"}, {124.0f, "124%"}, {-3.7f, "-3%"}};
    for (const Case& c : cases) {
        hud->SetKIP1(c.ki);
        hud->SetKIP2(c.ki);
        EXPECT_EQ(hud->P1KiText->text, c.text);
        EXPECT_EQ(hud->P2KiText->text, c.text);
    }
}

TEST_F(BattleMenuTest, RearHpBarHoldsForDelayAfterTheLastHitThenDrainsPerFrame) {
    hud->SetHPP2(0.6f);
    EXPECT_FLOAT_EQ(Front(false), 0.6f);
    EXPECT_FLOAT_EQ(Rear(false), 1.0f);
    h.Step(22);  // about 0.5 s
    hud->SetHPP2(0.4f);
    const double held = SecondsUntil([&] { return Rear(false) < 1.0f; });
    EXPECT_NEAR(held, BattleMenu::DelayTime, 2.0 / 45.0);
    // 0.001 a frame: 0.6 of the bar takes 600 frames.
    h.Step(100);
    EXPECT_NEAR(Rear(false), 1.0f - 0.101f, 0.0025f);
    EXPECT_TRUE(h.StepUntil([&] { return Rear(false) < 0.4f + 0.0005f; }, 600));
    h.Step(5);
    EXPECT_FLOAT_EQ(Rear(false), 0.4f);  // never below the front bar
    // Healing moves the rear bar up with the front one at the next change.
    hud->SetHPP2(0.7f);
    hud->SetHPP2(0.65f);
    EXPECT_FLOAT_EQ(Rear(false), 0.7f);
    EXPECT_FLOAT_EQ(Front(true), 1.0f);  // the other side is untouched
}

TEST_F(BattleMenuTest, HitCounterCountsCombosWithinTwoSecondsAndHides) {
    obol::HitCountEffect* left = hud->HitCounts[0].get();
    engine::GameObject* counter = left->transform()->parent()->gameObject();
    EXPECT_FALSE(counter->activeSelf());
    hud->OnHitCount(true);
    EXPECT_TRUE(counter->activeSelf());
    EXPECT_EQ(left->currentHit(), 1);
    EXPECT_EQ(left->NUMBER_01->text, "1");
    EXPECT_FALSE(Visible(left->NUMBER_02.get()));
    for (int i = 0; i < 4; ++i) {
        h.Step(20);
        hud->OnHitCount(true);
    }
    h.Step(85);  // 1.9 s after the fifth
    hud->OnHitCount(true);
    EXPECT_EQ(left->currentHit(), 6);
    EXPECT_EQ(left->NUMBER_01->text, "5");
    EXPECT_EQ(left->NUMBER_02->text, "6");
    EXPECT_EQ(left->EffectAnimator->GetCurrentStateInfo().nameHash, engine::Mathf::NameHash("anim_02"));
    EXPECT_FALSE(
        hud->HitCounts[1]->transform()->parent()->gameObject()->activeSelf());  // nothing on the right
    h.Step(95);  // 2.1 s: the counter has hidden, and the next hit starts again
    EXPECT_FALSE(counter->activeSelf());
    hud->OnHitCount(true);
    EXPECT_EQ(left->currentHit(), 1);
    EXPECT_EQ(left->EffectAnimator->GetCurrentStateInfo().nameHash, engine::Mathf::NameHash("anim_01"));
}

TEST_F(BattleMenuTest, HitCounterNeverShowsTheOldAndTheNewCountTogether) {
    obol::HitCountEffect* left = hud->HitCounts[0].get();
    // Each number's group fades the label with its outline copies.
    auto alpha = [](const engine::Ref<engine::Text>& label) {
        auto* group = label->transform()->parent()->gameObject()->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : -1.0f;
    };
    hud->OnHitCount(true);
    h.Step(20);
    EXPECT_FLOAT_EQ(alpha(left->NUMBER_01), 1.0f);
    hud->OnHitCount(true);
    h.Step(1);  // the old count is leaving and the new one is not shown yet
    EXPECT_GT(alpha(left->NUMBER_01), 0.0f);
    EXPECT_FLOAT_EQ(alpha(left->NUMBER_02), 0.0f);
    h.Step(8);  // 0.2 s: only the new count is left
    EXPECT_FLOAT_EQ(alpha(left->NUMBER_01), 0.0f);
    EXPECT_FLOAT_EQ(alpha(left->NUMBER_02), 1.0f);
    h.Step(100);  // the combo is over; a new one shows its first count again
    hud->OnHitCount(true);
    h.Step(1);
    EXPECT_EQ(left->NUMBER_01->text, "1");
    EXPECT_FLOAT_EQ(alpha(left->NUMBER_01), 1.0f);
}

TEST_F(BattleMenuTest, BackKeyPausesOnlyDuringTheFightAndOutsideTheTutorial) {
    int pauses = 0;
    BattleHudHooks::PauseBattle = [&] { ++pauses; };
    hud->HandleSafeChoice();  // before the fight start: the button is hidden
    EXPECT_EQ(pauses, 0);
    hud->ShowPauseButton();
    bool tutorial = true;
    obol::BaseCharacter::TutorialRunning = [&] { return tutorial; };
    hud->HandleSafeChoice();
    EXPECT_EQ(pauses, 0);
    tutorial = false;
    h.log().Clear();
    hud->HandleSafeChoice();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(Shown(obol::ScreenIds::UIPopupPause));
    EXPECT_TRUE(Shown(obol::ScreenIds::UIMenuBattle));
    hud->ActEndFight(true);
    EXPECT_FALSE(Visible(hud->PauseButton.get()));
    hud->HandleSafeChoice();
    EXPECT_EQ(pauses, 1);
}

struct KnockOutCase {
    GameMode mode;
    bool playerWins;
    bool reborned;
    int defeated;
    bool loseBanner;
    const char* popup;
};

struct BattleMenuKnockOutTest : BattleMenuTest, ::testing::WithParamInterface<KnockOutCase> {};

TEST_P(BattleMenuKnockOutTest, AsksForTheResultPopupOfTheMode) {
    const KnockOutCase& c = GetParam();
    gd.SetCurrentGameMode(c.mode);
    std::vector<std::string> camera;
    // What the HUD does up to the push: the popup's own sequence (the lose popup plays the lose
    // banner too) starts in the same frame. A popup with nothing to offer closes again at once
    // and is then kept for reuse.
    auto pushed = [&] { return Shown(c.popup) || Corvid::CanvasManager::CachedCount(c.popup) > 0; };
    BattleHudHooks::ShowOnlyP1 = [&] {
        if (!pushed()) camera.push_back("P1");
    };
    BattleHudHooks::ShowOnlyP2 = [&] {
        if (!pushed()) camera.push_back("P2");
    };
    BattleHudHooks::IsReborned = [&] { return c.reborned; };
    BattleHudHooks::DefeatNumber = [&] { return c.defeated; };
    h.log().Clear();
    hud->ShowPauseButton();
    hud->ActEndFight(c.playerWins);
    EXPECT_FALSE(Visible(hud->PauseButton.get()));
    EXPECT_TRUE(Visible(hud->VFX_KO.get()));
    EXPECT_GT(SecondsUntil([&] { return !Visible(hud->VFX_KO.get()); }), 1.95);  // at least 2 s
    bool sawLose = false, sawWin = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (pushed()) return true;
            sawLose |= Visible(hud->VFX_Lose.get());
            sawWin |= Visible(hud->VFX_Win.get());
            return false;
        },
        300));
    EXPECT_EQ(sawLose, c.loseBanner);
    EXPECT_EQ(sawWin, c.playerWins);
    ASSERT_FALSE(camera.empty());
    EXPECT_EQ(camera.front(), c.playerWins ? "P2" : "P1");  // the loser is shown first
    EXPECT_EQ(camera.back(), c.playerWins || c.loseBanner ? (c.playerWins ? "P1" : "P2") : "P1");
    EXPECT_TRUE(Shown(obol::ScreenIds::UIMenuBattle));  // the HUD is still up under the popup
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BattleMenuKnockOutTest,
    ::testing::Values(KnockOutCase{GameMode::VERSUS, true, false, 0, false, "Popup/WinPopup"},
                      KnockOutCase{GameMode::STORY, true, false, 0, false, "Popup/WinStoryPopup"},
                      KnockOutCase{GameMode::VERSUS, false, false, 0, false, "Popup/LosePopup"},
                      KnockOutCase{GameMode::SURVIVAL, false, true, 2, true, "Popup/WinPopup"},
                      KnockOutCase{GameMode::SURVIVAL, false, false, 2, false, "Popup/LosePopup"},
                      KnockOutCase{GameMode::SURVIVAL, false, true, 0, false, "Popup/LosePopup"}));

TEST_F(BattleMenuTest, FightBannerCallsBackAfterItsClipAndCutInSlidesBack) {
    int done = 0;
    hud->ReadyFX([&] { ++done; });
    EXPECT_TRUE(Visible(hud->VFX_Fight.get()));
    const float clip = hud->VFX_Fight->GetStateLength("VFX_Fight_UI");
    const double took = SecondsUntil([&] { return done > 0; });
    EXPECT_NEAR(took, clip + 0.5, 2.0 / 45.0);
    EXPECT_FALSE(Visible(hud->VFX_Fight.get()));

    engine::Vec3 home = hud->P2AssistObject->position();
    hud->NotifyAssistP2(2);
    EXPECT_TRUE(hud->P2AssistObject->gameObject()->activeInHierarchy());
    EXPECT_GT(hud->P2AssistObject->position().x, home.x);  // out to the right
    EXPECT_TRUE(hud->cooldownRunning(false));
    EXPECT_TRUE(Visible(hud->P2AssistCooldownImage[0].get()));
    const double shown =
        SecondsUntil([&] { return !hud->P2AssistObject->gameObject()->activeInHierarchy(); });
    EXPECT_NEAR(shown, BattleMenu::kAssistSlideSeconds + BattleMenu::kAssistHoldSeconds, 3.0 / 45.0);
    EXPECT_NEAR(hud->P2AssistObject->position().x, home.x, 0.5f);
    const double cooldown = SecondsUntil([&] { return !hud->cooldownRunning(false); });
    EXPECT_NEAR(shown + cooldown, BattleMenu::kAssistCooldownSeconds, 3.0 / 45.0);
    EXPECT_FALSE(Visible(hud->P2AssistCooldownImage[0].get()));

    hud->Startx2DamageNotice();
    EXPECT_TRUE(Visible(hud->x2DamageNotice.get()));
    EXPECT_TRUE(hud->HPThunder[0]->gameObject()->activeInHierarchy());
    const double notice = SecondsUntil([&] { return !Visible(hud->x2DamageNotice.get()); });
    EXPECT_NEAR(notice, BattleMenu::kNoticeSeconds + 0.2, 3.0 / 45.0);
}

void ShootHud(int w, int h) {
    testsupport::Harness harness;
    auto window = testsupport::OpenOffscreenWindow(w, h);
    ASSERT_TRUE(window->ok()) << "offscreen SDL window unavailable";
    engine::Canvas::ClearScreenSize();
    ASSERT_TRUE(testsupport::BootGame(harness));
    ASSERT_TRUE(harness.StepUntil(
        [] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120));
    ASSERT_TRUE(testsupport::StayOnTheMenus(harness));  // no first-launch VS screen over the HUD
    for (int l = Corvid::kUILayerCount - 1; l >= 0; --l)
        Corvid::CanvasManager::PopAllLayer(static_cast<Corvid::eUILayer>(l));
    obol::GameManager::P1FighterID = {1};
    obol::GameManager::P2FighterID = {5};
    harness.log().Clear();
    auto* hud = dynamic_cast<BattleMenu*>(Corvid::CanvasManager::Push(obol::ScreenIds::UIMenuBattle));
    ASSERT_NE(hud, nullptr);
    harness.Step(2);
    hud->ShowPauseButton();
    hud->SetKIP1(87.5f);
    hud->SetKIP2(42);
    hud->SetHPP1(0.82f);
    hud->SetHPP2(0.55f);
    harness.Step(10);
    hud->SetHPP2(0.35f);  // a fresh hit: the rear bar still shows the damage
    for (int i = 0; i < 7; ++i) hud->OnHitCount(true);
    harness.Step(12);
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);  // the first launch's notice
    hud->ReadyFX({});
    harness.Step(14);
    for (const auto& line : harness.log().Lines())
        EXPECT_EQ(line.find("UI/BattleMenu"), std::string::npos) << line;
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_hud_fight" + suffix));
    harness.Step(60);
    hud->ActEndFight(true);
    harness.Step(20);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_hud_ko" + suffix));
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}

TEST(BattleHudScreenshots, At1280x720) {
    ShootHud(1280, 720);
}
TEST(BattleHudScreenshots, At2400x1080) {
    ShootHud(2400, 1080);
}

}  // namespace
