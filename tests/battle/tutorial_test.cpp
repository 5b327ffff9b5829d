// The tutorial overlay and the tutorials it serves: the blocker layout around a highlight, the
// pause between steps, the fades; the first battle's guided steps with their goals, waits and
// analytics, skipping, the come-back report, the end with the battle; the two menu tutorials.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/TutorialButton.h"
#include "battle/TutorialCanvas.h"
#include "battle/TutorialManager.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "fighters/states/StateID.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/stage/MapInfo.h"
#include "menus/MainMenu.h"
#include "services/TrackingManager.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/GameBoot.h"
#include "tests/support/RecordingAnalytic.h"

using namespace obol;
using engine::GameObject;
using engine::TouchControls;
using engine::Vec2;

namespace {

constexpr int kDax = 16, kCalla = 9;

TutorialCanvas* MakeOverlay() {
    GameObject* root = engine::Instantiate("UI/Overlay/TutorialCanvas");
    return root ? root->GetComponent<TutorialCanvas>() : nullptr;
}

bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}

struct Overlay : ::testing::Test {
    testsupport::Harness h;
    TutorialCanvas* canvas = nullptr;
    void SetUp() override {
        engine::Canvas::SetScreenSize({1920, 1080});
        canvas = MakeOverlay();
        ASSERT_NE(canvas, nullptr);
        h.Step();
        canvas->ShowTutorial();
    }
    void TearDown() override { engine::Canvas::ClearScreenSize(); }
    // The overlay's local point as a UI world point (the overlay fills the 1920x1080 window).
    static Vec2 World(Vec2 local) { return local + Vec2{960, 540}; }
};

TEST_F(Overlay, BlockersLeaveOnlyTheHighlightTouchable) {
    ASSERT_EQ(canvas->mCanvasSize, Vec2(1920, 1080));
    canvas->SetMask(0, World({-600, -300}), {200, 200}, false, World({-580, -320}), eTutorialInputType::Drag,
                    1.2f);
    struct Expect {
        Vec2 pos, size;
    } blockers[4] = {
        {{230, 0}, {1460, 1080}},    // right of the target
        {{-830, 0}, {260, 1080}},    // left
        {{-600, -470}, {200, 140}},  // below
        {{-600, 170}, {200, 740}},   // above
    };
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* b = canvas->IgnoreImage[i].get();
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(b));
        EXPECT_EQ(b->anchoredPosition(), blockers[i].pos);
        EXPECT_EQ(b->sizeDelta(), blockers[i].size);
    }
    // The frame is the target scaled by the mask scale; the blockers use the bare target.
    auto* frame = dynamic_cast<engine::RectTransform*>(canvas->Mask[0]->transform());
    EXPECT_NEAR(frame->sizeDelta().x, 240, 1e-3f);
    EXPECT_NEAR(frame->sizeDelta().y, 240, 1e-3f);
    EXPECT_NEAR(frame->position().x, World({-600, -300}).x, 1e-3f);
    EXPECT_NEAR(frame->position().y, World({-600, -300}).y, 1e-3f);
    engine::RectTransform* hand = canvas->HandHolder[0].get();
    EXPECT_TRUE(Shown(hand));
    EXPECT_NEAR(hand->position().x, World({-580, -320}).x, 1e-3f);
    EXPECT_NEAR(hand->position().y, World({-580, -320}).y, 1e-3f);
    EXPECT_EQ(hand->gameObject()->GetComponent<engine::StateAnimator>()->GetInteger("StateIndex"), 1);
    // The message box stays in front of the masks.
    EXPECT_EQ(canvas->MC->transform()->parent()->children().back(), canvas->MC->transform());
}

TEST_F(Overlay, MaskBeyondTheTemplateOrWithoutGestureMovesNoBlocker) {
    canvas->SetMask(0, World({0, 0}), {100, 100}, false, World({0, 0}), eTutorialInputType::Touch, 1);
    std::vector<Vec2> before;
    for (auto& b : canvas->IgnoreImage) before.push_back(b->anchoredPosition());
    canvas->SetMask(static_cast<int>(canvas->Mask.size()), World({300, 300}), {50, 50}, true, World({0, 0}),
                    eTutorialInputType::Hold, 1);
    canvas->SetMask(-1, World({300, 300}), {50, 50}, true, World({0, 0}), eTutorialInputType::Hold, 1);
    canvas->SetMask(1, World({300, 300}), {50, 50}, false, World({300, 300}), eTutorialInputType::None, 1);
    EXPECT_TRUE(Shown(canvas->Mask[1].get()));
    EXPECT_FALSE(Shown(canvas->HandHolder[1].get()));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(canvas->IgnoreImage[i]->anchoredPosition(), before[i]);
}

TEST_F(Overlay, BetweenStepsTheFirstBlockerCoversEverything) {
    canvas->SetMask(0, World({-600, -300}), {200, 200}, true, World({-600, -300}), eTutorialInputType::Touch,
                    1);
    canvas->SetMask(1, World({0, 0}), {400, 300}, false, World({0, 0}), eTutorialInputType::None, 1);
    canvas->DoneTutorial("Good job!! Go to next step!");
    for (auto& m : canvas->Mask) EXPECT_FALSE(Shown(m.get()));
    for (auto& hand : canvas->HandHolder) EXPECT_FALSE(Shown(hand.get()));
    engine::RectTransform* b0 = canvas->IgnoreImage[0].get();
    EXPECT_TRUE(Shown(b0));
    EXPECT_EQ(b0->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(b0->sizeDelta(), Vec2(1920, 1080));
    EXPECT_EQ(canvas->TutorialText->text, "Good job!! Go to next step!");
}

TEST_F(Overlay, BackgroundFadesInToItsDarknessAndEverythingHidesAtTheEnd) {
    canvas->ShowFadeBG();
    EXPECT_EQ(canvas->FadeBG->color.a, 0);
    h.Step(25);
    EXPECT_NEAR(canvas->FadeBG->color.a, 180.0f / 255.0f, 1e-4f);
    canvas->SetMessage(true, "hello", {0.3f, 1.0f}, true);
    EXPECT_TRUE(Shown(canvas->MC.get()));
    EXPECT_TRUE(Shown(canvas->SkipButton.get()));
    canvas->HideTutorial();
    h.Step(15);
    EXPECT_NEAR(canvas->FadeBG->color.a, 0, 1e-4f);
    EXPECT_FALSE(Shown(canvas->MC.get()));
    EXPECT_FALSE(Shown(canvas->SkipButton.get()));
    for (auto& b : canvas->IgnoreImage) EXPECT_FALSE(Shown(b.get()));
}

// ---------------------------------------------------------------- the battle tutorial

struct BattleTutorial : ::testing::Test {
    battletest::BattleFixture f;
    std::vector<std::pair<std::string, EventParams>> events;
    TutorialManager* tm = nullptr;
    TutorialCanvas* canvas = nullptr;

    void SetUp() override {
        TrackingManager::I().Analytics.clear();
        TrackingManager::I().Analytics.push_back(std::make_unique<testsupport::RecordingAnalytic>(&events));
        // The UI layers, for the closing popup.
        GameObject* ui = GameObject::Create("Canvas");
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<Corvid::CanvasManager>();
        canvas = MakeOverlay();
        tm = GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        GameObject::Create("TouchControls")->AddComponent<engine::TouchControlsPanel>();
        f.h.Step();
        f.SetUp(kDax, kCalla);
        GameData::I().SetIsDoneTutorial(false);
        // The fight start of the first battle starts the tutorial and then the fighters.
        f.manager->StartFightCallback();
    }
    void TearDown() override {
        TrackingManager::I().Analytics.clear();
        // The run's state (the main menu seen, among the rest) must not reach the next test,
        // whose first-launch routine would otherwise go on before its fixture marks a fighter.
        testsupport::ResetGameProcessState();
    }

    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (auto& [name, p] : events)
            if (name == "TUTORIAL_STEP") out.push_back(AnalyticsValueText(p.at("step")));
        return out;
    }
    bool StepIs(eTutorialStep s) const { return tm->mTutorialStep == s; }
    // Taps a button (down one frame, up the next) n times, a few frames apart.
    void Tap(const char* button, int n) {
        for (int i = 0; i < n; ++i) {
            TouchControls::PressButton(button);
            f.h.Step();
            TouchControls::ReleaseButton(button);
            f.h.Step(3);
        }
    }
    void Hold(const char* button, float seconds) {
        TouchControls::PressButton(button);
        f.Seconds(seconds);
        TouchControls::ReleaseButton(button);
        f.h.Step();
    }
};

TEST_F(BattleTutorial, EveryStepWaitsForItsGoalAndReportsItself) {
    ASSERT_TRUE(tm->OnTutorial);
    EXPECT_TRUE(GameData::I().IsDoneTutorial());  // saved before it starts
    ASSERT_TRUE(StepIs(eTutorialStep::Move));
    const int hp1 = f.Player()->HP(), hp2 = f.Npc()->HP();

    // Move: only time with the stick off-centre counts.
    TouchControls::SetAxis("Horizontal", 1);
    f.Seconds(1.0f);
    TouchControls::SetAxis("Horizontal", 0);
    f.Seconds(1.0f);
    EXPECT_TRUE(StepIs(eTutorialStep::Move));
    EXPECT_NEAR(tm->mMoveTime, 1.0f, 0.05f);
    EXPECT_EQ(canvas->TutorialProgressText->text.rfind("Move time: 1.0/2s", 0), 0u)
        << canvas->TutorialProgressText->text;
    TouchControls::SetAxis("Horizontal", -1);
    ASSERT_TRUE(f.h.StepUntil([&] { return tm->mMoveTime >= 2; }, 60));
    TouchControls::SetAxis("Horizontal", 0);
    f.h.Step();  // the step's routine sees the goal in the next frame
    EXPECT_EQ(canvas->TutorialText->text, "Good job!! Go to next step!");
    EXPECT_TRUE(StepIs(eTutorialStep::Move));  // the closing wait
    f.Seconds(0.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::Fight)) << static_cast<int>(tm->mTutorialStep);

    // Fight: holding the button is one attack.
    Hold("ATK", 1.0f);
    EXPECT_EQ(tm->mNumATK, 1);
    Tap("ATK", 2);
    EXPECT_EQ(tm->mNumATK, 3);
    f.Seconds(0.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::Block)) << static_cast<int>(tm->mTutorialStep);

    // Block: the computer keeps firing its KI skill; two blocked hits change the closing text.
    bool fired = false;
    TouchControls::PressButton("BLOCK");
    for (int i = 0; i < 45 * 3 + 5 && StepIs(eTutorialStep::Block) && tm->mBlockTime < 3; ++i) {
        f.h.Step();
        fired = fired || f.Npc()->stateID() == StateID::NormalSkillStateID;
    }
    tm->SetBlockSuccess();
    tm->SetBlockSuccess();
    f.h.Step(2);
    TouchControls::ReleaseButton("BLOCK");
    EXPECT_TRUE(fired);
    EXPECT_EQ(canvas->TutorialText->text, "Block success! Very good!");
    f.Seconds(0.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::Charge));

    Hold("CHARGE", 2.1f);
    f.Seconds(0.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::KI));

    Tap("KI", 2);
    f.Seconds(1.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::Dash));

    Tap("DASH", 1);
    ASSERT_TRUE(f.h.StepUntil([&] { return tm->mNumDash > 0; }, 20));
    f.Seconds(1.6f);
    ASSERT_TRUE(StepIs(eTutorialStep::SuperKI));

    Tap("ULTIMATE", 1);
    ASSERT_TRUE(f.h.StepUntil([&] { return tm->mPlaySuperKI; }, 30));
    f.Seconds(2.1f);
    ASSERT_TRUE(StepIs(eTutorialStep::SupportSkill));
    f.Seconds(2.1f);

    // The end: both fighters frozen, the closing popup up, the tutorial still on until its OK.
    EXPECT_TRUE(StepIs(eTutorialStep::None));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(f.Player()->stateID(), StateID::NullStateID);
    EXPECT_EQ(f.Npc()->stateID(), StateID::NullStateID);
    EXPECT_GE(f.Player()->HP(), hp1);  // no damage (a charge may power the fighter up)
    EXPECT_GE(f.Npc()->HP(), hp2);
    EXPECT_TRUE(tm->OnTutorial);
    ASSERT_NE(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupMessage), nullptr);
    const int readyBefore = f.hud->Count("ready");
    tm->DoneTutorial();
    EXPECT_FALSE(tm->OnTutorial);
    f.Seconds(2.0f);
    EXPECT_EQ(f.hud->Count("ready"), readyBefore + 1);  // the fight start runs again
}

// A player who walks past the computer fighter to the far edge of the stage, is hit there by the
// computer's KI blasts while charging (the charge step's held time runs out with the KI bar short
// of an ultimate), and presses dash in a long frame (a game running at 7 frames a second): the
// dash step and the ultimate step still complete.
TEST_F(BattleTutorial, PastTheOpponentAtTheFarEdgeTheDashAndTheUltimateStillComplete) {
    ASSERT_TRUE(StepIs(eTutorialStep::Move));
    BaseCharacter* player = f.Player();
    BaseCharacter* npc = f.Npc();
    const MapInfo* stage = f.manager->currentMap.get();
    ASSERT_NE(stage, nullptr);
    TouchControls::SetAxis("Horizontal", 1);
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::Fight); }, 200));
    TouchControls::SetAxis("Horizontal", 0);
    f.h.Step();
    const float x = player->transform()->position().x;
    EXPECT_GT(x, npc->transform()->position().x) << "walked past the computer fighter";
    EXPECT_GT(x, stage->right - 40) << "at the stage's far edge";

    Tap("ATK", 3);
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::Block); }, 40));
    Hold("BLOCK", 3.1f);
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::Charge); }, 40));
    TouchControls::PressButton("CHARGE");
    for (int i = 0; i < 45 * 3 && StepIs(eTutorialStep::Charge); ++i) {
        if (npc->stateID() == StateID::IdleStateID) npc->ChangeState(npc->normalSkillState);
        f.h.Step();
    }
    TouchControls::ReleaseButton("CHARGE");
    ASSERT_TRUE(StepIs(eTutorialStep::KI));
    auto* ultimate = dynamic_cast<CharacterUltimateSkillState*>(player->ultimateSkillState);
    ASSERT_NE(ultimate, nullptr);
    ASSERT_LT(player->KI(), ultimate->stateData.kiCost) << "the charge was cut short";
    // Each press below waits for the fighter to stand free: not charging (a KI press would be an
    // ultimate), not reeling from the last blasts still in flight.
    auto standing = [&] { return player->stateID() == StateID::IdleStateID; };
    ASSERT_TRUE(f.h.StepUntil(standing, 120));
    Tap("KI", 2);
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::Dash); }, 120));

    f.Seconds(1.0f);  // the last blasts land
    ASSERT_TRUE(f.h.StepUntil(standing, 120));
    auto slowFrame = [] { engine::Engine::Frame(1.0 / 7.0); };
    TouchControls::PressButton("DASH");
    slowFrame();
    TouchControls::ReleaseButton("DASH");
    EXPECT_EQ(player->stateID(), StateID::DashStateID);
    EXPECT_GE(player->AnimatorNormalizedTime(), 0.15f) << "a long frame carries the dash clip on";
    EXPECT_EQ(tm->mNumDash, 1);
    slowFrame();
    EXPECT_EQ(tm->mNumDash, 1) << "one dash, one count";
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::SuperKI); }, 120));

    ASSERT_TRUE(f.h.StepUntil(standing, 120));
    Tap("ULTIMATE", 1);
    ASSERT_TRUE(f.h.StepUntil([&] { return tm->mPlaySuperKI; }, 30)) << "KI " << player->KI();
    ASSERT_TRUE(f.h.StepUntil([&] { return StepIs(eTutorialStep::None); }, 250));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(BattleTutorial, SkipEndsAnyStepAndFreezesBothFighters) {
    TouchControls::SetAxis("Horizontal", 1);
    f.Seconds(2.7f);
    TouchControls::SetAxis("Horizontal", 0);
    ASSERT_TRUE(StepIs(eTutorialStep::Fight));
    tm->SkipTutorial();
    EXPECT_TRUE(StepIs(eTutorialStep::None));
    f.h.Step();
    EXPECT_EQ(f.Player()->stateID(), StateID::NullStateID);
    EXPECT_EQ(f.Npc()->stateID(), StateID::NullStateID);
    auto skip =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.first == "TUTORIAL_SKIP"; });
    ASSERT_NE(skip, events.end());
    EXPECT_EQ(AnalyticsValueText(skip->second.at("type")), "battle");
    EXPECT_EQ(AnalyticsValueText(skip->second.at("current_step")), "1");
    EXPECT_FALSE(Shown(canvas->SkipButton.get()));
    // A second skip, while the closing popup waits, changes nothing.
    const size_t n = events.size();
    tm->SkipTutorial();
    EXPECT_EQ(events.size(), n);
    tm->DoneTutorial();
    // With no tutorial running, skip does nothing at all.
    tm->SkipTutorial();
    EXPECT_EQ(events.size(), n);
    EXPECT_FALSE(tm->OnTutorial);
}

TEST_F(BattleTutorial, TheTutorialEndsWithItsBattle) {
    ASSERT_TRUE(tm->OnTutorial);
    GameObject::Destroy(f.manager->gameObject());
    f.h.Step(2);
    EXPECT_FALSE(tm->OnTutorial);
    EXPECT_TRUE(StepIs(eTutorialStep::None));
    EXPECT_FALSE(BaseCharacter::TutorialRunning());
}

TEST(TutorialComeBack, ReportedOnTheSecondCountedMatchAfterTheTutorial) {
    struct Case {
        GameMode mode;
        int matches;
        bool reported;
    } cases[] = {{GameMode::VERSUS, 2, true}, {GameMode::VERSUS, 3, false}, {GameMode::TRAINING, 2, false}};
    for (const Case& c : cases) {
        battletest::BattleFixture f;
        std::vector<std::pair<std::string, EventParams>> events;
        TrackingManager::I().Analytics.clear();
        TrackingManager::I().Analytics.push_back(std::make_unique<testsupport::RecordingAnalytic>(&events));
        GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        while (GameData::I().GetMatchCount() < c.matches) GameData::I().StartBattle();
        f.SetUp(kDax, kCalla, c.mode);
        int comeback = 0;
        for (auto& [name, p] : events)
            comeback += name == "TUTORIAL_STEP" && AnalyticsValueText(p.at("step")) == "Comeback";
        EXPECT_EQ(comeback, c.reported ? 1 : 0) << c.matches;
        TrackingManager::I().Analytics.clear();
    }
}

// ---------------------------------------------------------------- the menu tutorials

/// Boots the game to its main menu as a player who has fought the first battle: the first
/// launch's notice closed and the battle tutorial marked done.
bool BootToMainMenu(testsupport::Harness& h) {
    if (!testsupport::BootGame(h)) return false;
    if (!h.StepUntil(
            [] { return Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain) != nullptr; }, 400))
        return false;
    if (!testsupport::StayOnTheMenus(h)) return false;
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::AlwaysOnTop);
    GameData::I().SetIsDoneTutorial(true);
    return true;
}

TEST(MenuTutorials, RewardThenLuckySpinEachWaitForTheirButton) {
    testsupport::Harness h;
    ASSERT_TRUE(BootToMainMenu(h));
    ASSERT_EQ(GameData::I().GetTutorialStep(), 0);
    TutorialManager& tm = TutorialManager::I();
    ASSERT_TRUE(
        h.StepUntil([&] { return tm.OnTutorial && tm.mTutorialUIStep == eTutorialUIStep::Reward; }, 60));
    h.Step(30);
    EXPECT_EQ(GameData::I().GetTutorialStep(), 0);  // it waits as long as it takes
    auto find = [](const char* name) -> engine::Button* {
        for (auto* b :
             Corvid::CanvasManager::UIRect()->gameObject()->GetComponentsInChildren<TutorialButton>(false))
            if (b->gameObject()->name() == name) return b->GetComponent<engine::Button>();
        return nullptr;
    };
    ASSERT_NE(find("PromoBonusButton"), nullptr);
    find("PromoBonusButton")->Press();
    ASSERT_TRUE(h.StepUntil([] { return GameData::I().GetTutorialStep() == 1; }, 10));
    // The button's own action ran (it opened its screen); back to the bare main menu.
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    if (!Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain))
        Corvid::CanvasManager::Push(ScreenIds::UIMenuMain);

    // The lucky spin: the wheel button on the menu, then the free spin on the wheel.
    ASSERT_TRUE(
        h.StepUntil([&] { return tm.OnTutorial && tm.mTutorialUIStep == eTutorialUIStep::Casino; }, 60));
    h.Step(2);
    ASSERT_NE(find("CasinoButton"), nullptr);
    find("CasinoButton")->Press();
    ASSERT_TRUE(h.StepUntil([&] { return tm.mTutorialUISubStep == 1; }, 10));
    EXPECT_EQ(GameData::I().GetTutorialStep(), 1);
    ASSERT_TRUE(h.StepUntil([&] { return find("FreeButton") != nullptr; }, 30)) << "the wheel's free spin";
    find("FreeButton")->Press();
    ASSERT_TRUE(h.StepUntil([] { return GameData::I().GetTutorialStep() == 2; }, 10));
    EXPECT_FALSE(tm.OnTutorial);
    // From step 2 on, no menu tutorial starts.
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    h.Step(30);
    EXPECT_FALSE(tm.OnTutorial);
    testsupport::ResetGameProcessState();
}

TEST(MenuTutorials, AMissingButtonEndsTheTutorialAndKeepsItsStep) {
    testsupport::Harness h;
    ASSERT_TRUE(BootToMainMenu(h));
    // Nothing to claim (free coins and diamonds not due, no video kinds, the ad gifts used up):
    // the main menu hides its reward slot, so the reward tutorial finds no button to point at.
    GameData& d = GameData::I();
    d.UseFreeObol(36000);
    d.UseFreeDiamond(36000);
    MainMenu::SetCurrentBonusPromoStatus(MainMenu::PromoBonusType::AdsDiamond, false);
    MainMenu::SetCurrentBonusPromoStatus(MainMenu::PromoBonusType::AdsCharacter, false);
    while (d.CanClaimAdsGift()) d.ClaimOneAdsGift();
    auto* menu = dynamic_cast<MainMenu*>(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain));
    ASSERT_NE(menu, nullptr);
    menu->UpdatePromoBonus();
    ASSERT_FALSE(menu->PromoBonusArea->activeSelf());
    TutorialManager& tm = TutorialManager::I();
    ASSERT_TRUE(h.StepUntil([&] { return h.log().Contains("no tutorial button 'PromoBonusButton'"); }, 60));
    h.Step(2);
    EXPECT_FALSE(tm.OnTutorial);
    EXPECT_EQ(d.GetTutorialStep(), 0);
    // The menu keeps asking, but the tutorial does not start and end again in turn.
    h.Step(45);
    EXPECT_FALSE(tm.OnTutorial);
    EXPECT_EQ(h.log().Count("no tutorial button"), 1);
    // Once there is something to claim again the slot shows, and the tutorial points at it.
    d.UseFreeObol(0);  // free coins due now
    menu->UpdatePromoBonus();
    ASSERT_TRUE(menu->PromoBonusArea->activeSelf());
    ASSERT_TRUE(h.StepUntil([&] { return tm.OnTutorial && tm.mTutorialUISubStep == 0; }, 10));
    h.Step(5);
    EXPECT_TRUE(tm.OnTutorial);
    EXPECT_EQ(h.log().Count("no tutorial button"), 1);
    testsupport::ResetGameProcessState();
}

}  // namespace
