// The four screens that end or quit a battle, on a booted game with the battle scene loaded over
// the menus: pause (switches, resume, quitting per mode and the tournament question), lose (the
// revive countdown, the video, the suggestion), win (rewards, survival formula, doubled claim,
// rating prompt) and story win (stars, first-clear rewards, progress); the leave itself (result
// event, interstitial rule, scene unloaded, menu pushed, boosters cleared, HUD closed) and the back
// key on each popup and during a leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "battle/BattleManager.h"
#include "battle/IBattleHud.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/daily/DailyTaskManager.h"
#include "menus/BattleMenu.h"
#include "menus/LosePopup.h"
#include "menus/PausePopup.h"
#include "menus/RewardPopup.h"
#include "menus/StoryModeMenu.h"
#include "menus/WinPopup.h"
#include "menus/WinStoryPopup.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/OffscreenWindow.h"

using menutest::MenuTest;
using obol::BattleManager;
using obol::GameMode;
using obol::RewardType;
using obol::ScreenIds;
using Strings = std::vector<std::string>;

namespace {

// Adds to the menu fixture a running battle and ways to measure a leave. A test calls Battle
// first, then pushes the popup, acts on it and ends with LeftTo. The popups keep their leave flag,
// and the engine its time scale, in statics, so a test has to let a leave finish before it opens
// the next battle.
struct ResultTest : MenuTest {
    obol::BattleMenu* hud = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        ClearScreens();
        // An interstitial is ready from the start, so a count of 0 in a test comes from the leave
        // rules and not from a missing ad.
        ads->interstitialReady = true;
    }
    void TearDown() override {
        // The pause popup sets the static time scale to 0. A test that ends while paused would
        // otherwise hand a frozen clock to the next one.
        engine::Time::timeScale = 1;
        obol::BattleHudHooks::Clear();
        MenuTest::TearDown();
    }

    /// A battle over the menus, as the VS screen leaves it: the saved match count, the battle
    /// scene loaded additively and set up with two fighters, and the HUD.
    void Battle(GameMode mode, int matchCount, int p1 = 1, int p2 = 2) {
        while (gd.GetMatchCount() < matchCount) gd.StartBattle();
        // The loop above can only raise the count, so a second Battle(mode, 2) in the same test
        // adds no match here when the count is already 2.
        BattleManager* battle = testsupport::EnterBattle(h, mode, p1, p2);
        ASSERT_NE(battle, nullptr);
        battle->InitBattle();
        hud = Push<obol::BattleMenu>(ScreenIds::UIMenuBattle);
        h.Step(2);
        // Sounds() hands back what was played since the last call and empties the list. Called for
        // that effect here, it keeps the setup's sounds out of the test's checks.
        Sounds();
        // Count and Param look at events since this point. The interstitial counter is not reset,
        // so tests with several battles expect it to add up.
        events.clear();
    }
    BattleManager& battle() { return BattleManager::I(); }
    using MenuTest::Visible;
    // The using line above keeps the base overloads reachable, which this one would hide. A null
    // object counts as not visible, and so does one whose parent is switched off.
    static bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    /// Steps until the battle scene is gone and `menu` is open (at most 20 s of frames).
    bool LeftTo(const std::string& menu) {
        // Both conditions must hold in the same frame, so a menu that opens while the battle still
        // exists is not enough. At 45 frames a second, 900 frames are the 20 s.
        return h.StepUntil([&] { return !BattleManager::IsInstanceValid() && Shown(menu); }, 900);
    }
    int Interstitials() const { return ads->interstitialShows; }
    static int OpenCount(Corvid::eUILayer layer) {
        return static_cast<int>(Corvid::CanvasManager::OpenedScreens(layer).size());
    }
    // Gives the engine time that passed until the condition held, or -1 when 900 frames were not
    // enough. The -1 lies far outside the tolerance of the callers, so a timeout fails their
    // check. They allow 2.0 / 45, which is two frames.
    double SecondsUntil(const std::function<bool()>& pred) {
        const double start = engine::Time::time;
        return h.StepUntil(pred, 900) ? engine::Time::time - start : -1;
    }
    // Reads the reward at the saved difficulty of the mode, and returns a reference into the
    // configuration. A test that compares against it over several battles takes a copy.
    const obol::RewardData& ModeReward(GameMode mode) {
        return *obol::GlobalInfo::I().GetConfigGameMode(mode)->GetReward(gd.GetDifficulty(mode));
    }
};

// ---- pause ----

TEST_F(ResultTest, PauseFreezesSwitchesSettingsAndResumes) {
    // Match count 2 keeps this battle clear of the special rule for leaving the first counted
    // match.
    Battle(GameMode::VERSUS, 2);
    auto* pause = Push<obol::PausePopup>(ScreenIds::UIPopupPause);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // The null backend counts haptic pulses, which is how the vibration switch is checked without
    // a device.
    auto* dev = dynamic_cast<engine::NullDeviceBackend*>(&engine::Device::backend());
    ASSERT_NE(dev, nullptr);

    // Sound on and vibration off give both switches a known start. The popup was opened before
    // these calls, so RefreshSwitches has to bring its buttons in line.
    gd.SetSoundStatus(true);
    gd.SetVibrationStatus(false);
    pause->RefreshSwitches();
    // Each switch is a pair of buttons: index 0 shows while the setting is on and turns it off,
    // index 1 the reverse. A press hides one and shows the other.
    ASSERT_TRUE(pause->SoundButton[0]->Press());  // sound off: no click
    EXPECT_FALSE(gd.GetSoundStatus());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(Visible(pause->SoundButton[0].get()));
    EXPECT_TRUE(Visible(pause->SoundButton[1].get()));
    ASSERT_TRUE(pause->SoundButton[1]->Press());  // on again: the click is heard
    EXPECT_EQ(Sounds(), Strings{"click"});

    const int pulses = dev->hapticPulses;
    ASSERT_TRUE(pause->VibrationButton[1]->Press());  // on: one pulse
    EXPECT_TRUE(gd.GetVibrationStatus());
    EXPECT_EQ(dev->hapticPulses, pulses + 1);
    ASSERT_TRUE(pause->VibrationButton[0]->Press());  // off: none
    EXPECT_EQ(dev->hapticPulses, pulses + 1);
    const bool music = gd.GetMusicStatus();
    // The music setting is not forced beforehand, so the button to press is picked from its
    // current value: 0 when on, 1 when off. The visible one afterwards is the other of the pair.
    ASSERT_TRUE(pause->MusicButton[music ? 0 : 1]->Press());
    EXPECT_NE(gd.GetMusicStatus(), music);
    EXPECT_TRUE(Visible(pause->MusicButton[music ? 1 : 0].get()));
    // Drops the clicks of the switches, so the next check sees just the sound of the back key.
    Sounds();

    // The back key resumes.
    pause->HandleSafeChoice();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupPause));
    EXPECT_EQ(Sounds(), Strings{"back"});
    EXPECT_TRUE(BattleManager::IsInstanceValid());
}

TEST_F(ResultTest, QuittingTheFirstCountedMatchGoesToTheMainMenuInStoryMode) {
    Battle(GameMode::VERSUS, 1);
    // The booster is gained and then used so that its enabled flag is set. Without this the check
    // after the leave would pass on a flag that was never on.
    gd.GainBooster(obol::BoosterType::HP, 1);
    gd.UseBooster(obol::BoosterType::HP);
    auto* pause = Push<obol::PausePopup>(ScreenIds::UIPopupPause);
    ASSERT_TRUE(pause->ButtonExit->Press());
    // Checked straight after the press, with no frame stepped: the mode changes when the leave
    // starts, not when it ends.
    EXPECT_EQ(gd.CurrentGameMode(), GameMode::STORY);
    EXPECT_EQ(Count("EXIT"), 1);
    EXPECT_EQ(Param("EXIT", "mode"), "VERSUS");  // sent before the mode changed
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuMain));
    EXPECT_EQ(Interstitials(), 0);  // never after the first counted match
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(gd.IsBoosterEnabled(obol::BoosterType::HP));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuBattle));
    EXPECT_EQ(OpenCount(Corvid::eUILayer::Popup), 0);
    // The flag is static and blocks input while it is up. If it stayed up after the leave, the
    // next pause popup would ignore its buttons.
    EXPECT_FALSE(obol::PausePopup::sIsUnloadScene);
}

TEST_F(ResultTest, QuittingGoesToTheModesMenuWithAnInterstitial) {
    struct Case {
        GameMode mode;
        const char* menu;
    } cases[] = {{GameMode::STORY, ScreenIds::UIMenuStoryMode},
                 {GameMode::VERSUS, ScreenIds::UIMenuChooseFighter},
                 {GameMode::SURVIVAL, ScreenIds::UIMenuChooseFighter}};
    // The ad counter runs on across the cases, so the expected value goes 1, 2, 3.
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(obol::ToString(c.mode));
        Battle(c.mode, 2);
        if (c.mode == GameMode::STORY)
            obol::StoryModeMenu::CurrentMission = obol::GlobalInfo::I().GetConfigStoryMode()->Data[3];
        Push<obol::PausePopup>(ScreenIds::UIPopupPause)->Exit();
        // The interstitial is counted right after Exit, before any frame is stepped, so quitting
        // shows it at the start of the leave.
        EXPECT_EQ(Interstitials(), ++shown);
        ASSERT_TRUE(LeftTo(c.menu));
        // Mission 3 is reported as stage 3, the other modes report -1. The story case runs first
        // and this test does not reset CurrentMission, so the later cases also check that a
        // mission set earlier is not reported for them.
        EXPECT_EQ(Param("EXIT", "stage"), c.mode == GameMode::STORY ? "3" : "-1");
        // Unlike after the first counted match, the mode stays what it was.
        EXPECT_EQ(gd.CurrentGameMode(), c.mode);
    }
}

TEST_F(ResultTest, TournamentQuitNeedsYesAndCountsAsALoss) {
    Battle(GameMode::TOURNAMENT, 3);
    auto* pause = Push<obol::PausePopup>(ScreenIds::UIPopupPause);
    // In a tournament Exit does not leave. It opens the question on top of the pause popup, which
    // is why the message is the current menu.
    pause->Exit();
    ASSERT_TRUE(Shown(ScreenIds::UIPopupMessage));
    auto* message = dynamic_cast<obol::MessagePopup*>(Corvid::CanvasManager::GetCurrentMenu());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->PopupTitleText->text, "Quit Tournament");
    ASSERT_TRUE(message->ButtonNo->Press());
    h.Step(3);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupMessage));
    EXPECT_TRUE(Shown(ScreenIds::UIPopupPause));
    // Answering No goes back to the pause popup, so the battle must still be frozen. No exit event
    // and no match result may have gone out either.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Count("EXIT"), 0);
    EXPECT_EQ(h.log().Count("[TournamentManager] match result"), 0);

    // Asks again after a No. The first message has closed, so the pointer is fetched anew from the
    // canvas manager.
    pause->Exit();
    message = dynamic_cast<obol::MessagePopup*>(Corvid::CanvasManager::GetCurrentMenu());
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->ButtonYes->Press());
    // The result is logged by the time the press returns, so the bracket is updated before the
    // scene unloads.
    EXPECT_EQ(h.log().Count("[TournamentManager] match result"), 1);  // the bracket heard the loss
    EXPECT_EQ(Count("EXIT"), 1);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuTournament));
}

TEST_F(ResultTest, BackKeyAndButtonsDoNothingDuringALeave) {
    Battle(GameMode::VERSUS, 2);
    auto* pause = Push<obol::PausePopup>(ScreenIds::UIPopupPause);
    pause->Exit();
    // From here until LeftTo succeeds the static flag is up, and the calls below must change
    // nothing.
    ASSERT_TRUE(obol::PausePopup::sIsUnloadScene);
    Sounds();
    pause->HandleSafeChoice();
    // Press returns false when the button does not take the press.
    EXPECT_FALSE(pause->ButtonResume->Press());
    pause->Exit();
    EXPECT_TRUE(Sounds().empty());
    // The second Exit above must not send a second event.
    EXPECT_EQ(Count("EXIT"), 1);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    EXPECT_FALSE(obol::PausePopup::sIsUnloadScene);
    // The next opening has its buttons back.
    Battle(GameMode::VERSUS, 2);
    pause = Push<obol::PausePopup>(ScreenIds::UIPopupPause);
    EXPECT_TRUE(pause->ButtonResume->Press());
}

// ---- lose ----

TEST_F(ResultTest, LoseCountdownShowsMenuAfterThreeSecondsShakesOnceAndLeaves) {
    Battle(GameMode::VERSUS, 2);
    auto* lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    // The popup opens with the revive offer alone; the way out appears later in the countdown.
    EXPECT_TRUE(Visible(lose->ButtonReborn.get()));
    EXPECT_FALSE(Visible(lose->ButtonMenu.get()));
    EXPECT_EQ(lose->ContentText->text, "You can watch video to reborn\nwith 50% HP!");
    // The back key presses the menu button whenever it is at full size, shown or not.
    lose->HandleSafeChoice();
    // The leave has started although the menu button was not visible a moment ago.
    EXPECT_TRUE(obol::LosePopup::sIsUnloadScene);
    lose->HandleSafeChoice();  // during the leave: nothing more
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));

    Battle(GameMode::VERSUS, 2);
    lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    engine::Transform* reborn = lose->ButtonReborn->transform();
    // The countdown lasts 5 s and the menu button appears when 3 of them have passed.
    EXPECT_NEAR(SecondsUntil([&] { return Visible(lose->ButtonMenu.get()); }), 3.0, 2.0 / 45);
    EXPECT_TRUE(engine::Tweens::IsTweening(reborn));  // the shake
    // The ring shows the time left as a share of the whole: 5 - 3 = 2 seconds of 5, so 0.4.
    EXPECT_NEAR(lose->AdsWaitTimeImage->fillAmount(), 2.0f / 5.0f, 0.02f);
    // Killing the shake makes a restart visible. If the popup started it in each frame after the 3
    // s mark, the button would be tweening again 10 frames later.
    engine::Tweens::Kill(reborn);
    h.Step(10);
    EXPECT_FALSE(engine::Tweens::IsTweening(reborn));  // started once, not again
    // Of the last 2 s, the 10 frames stepped above have used 10 / 45, about 0.22 s, so about 1.78
    // s remain until the popup leaves by itself.
    EXPECT_NEAR(SecondsUntil([] { return obol::LosePopup::sIsUnloadScene; }), 2.0 - 10.0 / 45, 2.0 / 45);
    EXPECT_EQ(lose->ContentText->text, "Don't be afraid of losing.\nTry again next time.");
    EXPECT_EQ(Count("LOSE"), 0);
    // The flag goes up first and the event follows 2.5 s later, which gives the closing text time
    // on screen.
    EXPECT_NEAR(SecondsUntil([&] { return Count("LOSE") == 1; }), 2.5, 2.0 / 45);
    // The counter covers the whole test: one from the back key leave above and one from this
    // countdown.
    EXPECT_EQ(Interstitials(), 2);  // one per leave
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuBattle));  // the HUD closed with the popup

    // Each fast-forward takes a second off.
    Battle(GameMode::VERSUS, 2);
    lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    lose->ButtonButtonFastForward->Press();
    lose->ButtonButtonFastForward->Press();
    // Two presses take the countdown from 5 to 3. The menu button appears with 2 left, so after 1
    // s instead of 3, and the remaining 2 s then run as usual.
    EXPECT_NEAR(SecondsUntil([&] { return Visible(lose->ButtonMenu.get()); }), 1.0, 2.0 / 45);
    EXPECT_NEAR(SecondsUntil([] { return obol::LosePopup::sIsUnloadScene; }), 2.0, 2.0 / 45);
    // Fast-forwarding past the end still leaves.
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    Battle(GameMode::VERSUS, 2);
    lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    // Six presses take 6 s from a countdown of 5, so it falls below zero. The leave must still
    // start within a few frames, which a test for exactly zero would miss.
    for (int i = 0; i < 6; ++i) lose->ButtonButtonFastForward->Press();
    EXPECT_TRUE(h.StepUntil([] { return obol::LosePopup::sIsUnloadScene; }, 5));
}

TEST_F(ResultTest, ReviveByVideoThenTheSecondLossLeavesAtOnce) {
    Battle(GameMode::STORY, 2);
    auto* lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    VideoReady(false);
    // With no video ready the press brings up the notice and leaves the countdown alone.
    ASSERT_TRUE(lose->ButtonReborn->Press());
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_TRUE(lose->countdownRunning());  // the countdown goes on
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);

    VideoReady(true);
    ASSERT_TRUE(lose->ButtonReborn->Press());
    // While a video is pending the countdown stands still, so the player is not sent out of the
    // battle during the ad.
    EXPECT_FALSE(lose->countdownRunning());
    FinishVideo(false);  // closed early: the countdown is back, with the way out
    EXPECT_TRUE(lose->countdownRunning());
    EXPECT_TRUE(Visible(lose->ButtonMenu.get()));
    // The revive is tied to a video watched to its end. A closed one grants nothing, and the offer
    // can be taken again, as the next press shows.
    EXPECT_FALSE(battle().IsReborned);

    ASSERT_TRUE(lose->ButtonReborn->Press());
    h.Step(2);
    FinishVideo(true);
    EXPECT_TRUE(battle().IsReborned);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupLose));
    // Closing the popup by a revive is not a leave: the battle goes on and the flag stays down.
    EXPECT_FALSE(obol::LosePopup::sIsUnloadScene);

    // The second loss of the battle offers no revive and leaves at once.
    lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    // IsReborned, set by the first revive, makes this opening skip the countdown and start the
    // leave while the popup is being pushed.
    EXPECT_FALSE(Visible(lose->ButtonReborn.get()));
    EXPECT_EQ(lose->ContentText->text, "Don't be afraid of losing.\nTry again next time.");
    EXPECT_TRUE(obol::LosePopup::sIsUnloadScene);
    // The battle took the canvas's camera; the leave gives the UI camera back.
    engine::Component* uiCamera = Corvid::CanvasManager::UICanvas();
    // The check below compares pointers, so any component will do as the camera. The canvas is
    // then given none, and the leave has to put the one kept in GameManager back.
    obol::GameManager::I().UICamera = uiCamera;
    Corvid::CanvasManager::SetRenderCamera(nullptr);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
    EXPECT_EQ(Corvid::CanvasManager::UICanvas()->worldCamera.get(), uiCamera);
    EXPECT_EQ(Interstitials(), 1);  // a revive video does not spare the loser the interstitial
}

TEST_F(ResultTest, AReviveVideoThatNeverStartsGivesTheCountdownBack) {
    Battle(GameMode::VERSUS, 2);
    auto* lose = Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    VideoReady(true);
    // FinishVideo is not called in this test, so the popup has to recover by its own timeout.
    ASSERT_TRUE(lose->ButtonReborn->Press());  // the network never opens it, never calls back
    EXPECT_FALSE(lose->countdownRunning());
    EXPECT_NEAR(SecondsUntil([&] { return lose->countdownRunning(); }), obol::LosePopup::kVideoStartTimeout,
                2.0 / 45);
    // The menu button is visible as soon as the countdown is back, whatever time is left on it.
    EXPECT_TRUE(Visible(lose->ButtonMenu.get()));
    // 300 frames are about 6.7 s, enough for a countdown of 5 s to run out.
    EXPECT_TRUE(h.StepUntil([] { return obol::LosePopup::sIsUnloadScene; }, 300));
}

TEST_F(ResultTest, SurvivalLossWithADefeatedOpponentEndsInTheWinPopup) {
    Battle(GameMode::SURVIVAL, 2);
    // The revive is used up first, so this counts as the second loss. One defeated opponent is
    // what turns the survival loss into a win.
    battle().Reborn();
    battle().defeatNumber = 1;
    Push<obol::LosePopup>(ScreenIds::UIPopupLose);
    // The lose popup gives way during its own Push: it closes and opens the win popup, without
    // starting a leave of its own.
    EXPECT_FALSE(Shown(ScreenIds::UIPopupLose));
    auto* win =
        dynamic_cast<obol::WinPopup*>(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupWin));
    ASSERT_NE(win, nullptr);
    // The amount comes from the survival formula, not from the reward of the mode's configuration.
    EXPECT_EQ(win->rewardAmount(), obol::WinPopup::GetObolReward_Survival());
    EXPECT_FALSE(obol::LosePopup::sIsUnloadScene);
}

TEST_F(ResultTest, SuggestionListsAffordableFirstsThenVideoFighters) {
    const auto& lists = obol::ConfigDataManager::fightertypeList;
    // Finds the first fighter in a currency's list that is not owned yet, in list order, or null
    // when the whole list is owned.
    auto firstLocked = [&](obol::CurrencyType t) -> const obol::ConfigFighterRecord* {
        for (const auto* r : lists[static_cast<size_t>(t)])
            if (!gd.IsUnlockedFighter(r->id)) return r;
        return nullptr;
    };
    const auto* soft = firstLocked(obol::CurrencyType::OBOL);
    const auto* diamond = firstLocked(obol::CurrencyType::DIAMOND);
    ASSERT_TRUE(soft && diamond);
    // The balance is brought to exactly the price, so a fighter that takes the last coin still
    // counts as affordable.
    gd.AddSoftCurrency(soft->unlock_price - gd.GetSoftCurrency());
    gd.AddHardCurrency(diamond->unlock_price - 1 - gd.GetHardCurrency());  // one diamond short
    // The expected list starts with the soft currency fighter, skips the diamond one for lack of a
    // single diamond, and is filled up from the video list in its order, to three entries at most.
    std::vector<int> expected{soft->id};
    for (const auto* r : lists[static_cast<size_t>(obol::CurrencyType::ADS)])
        if (expected.size() < 3 && !gd.IsUnlockedFighter(r->id)) expected.push_back(r->id);
    std::vector<int> got;
    for (const auto& r : obol::LosePopup::SuggestedFighters()) got.push_back(r.id);
    EXPECT_EQ(got, expected);

    // With enough diamonds the diamond fighter follows the soft-currency one.
    gd.AddHardCurrency(1);
    // The diamond balance now equals the price. One more diamond is enough to bring the fighter in
    // at second place.
    got.clear();
    for (const auto& r : obol::LosePopup::SuggestedFighters()) got.push_back(r.id);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], soft->id);
    EXPECT_EQ(got[1], diamond->id);

    // Nothing to pay with and every video fighter owned: nothing is suggested.
    gd.UseSoftCurrency(gd.GetSoftCurrency(), "test");
    gd.UseHardCurrency(gd.GetHardCurrency(), "test");
    for (const auto* r : lists[static_cast<size_t>(obol::CurrencyType::ADS)])
        gd.UnlockFighter(r->id, obol::FighterUnlockReason::ADS, "test");
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    EXPECT_TRUE(obol::LosePopup::SuggestedFighters().empty());
}

// ---- win ----

TEST_F(ResultTest, SurvivalRewardTable) {
    // The first argument A is 100 here. With one defeated and share 0 the reward is A / 2 = 50,
    // with share 1 it is A = 100; with two defeated the same ends give 200 and 400. With none
    // defeated a full share still pays 50, and a share of 0 pays nothing.
    struct Case {
        int defeated;
        float dead;
        int reward;
    } cases[] = {{1, 0, 50},  {1, 1, 100}, {2, 0, 200}, {2, 1, 400},
                 {3, 1, 400}, {4, 0, 600}, {0, 1, 50},  {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(obol::WinPopup::SurvivalReward(100, RewardType::OBOL, c.defeated, c.dead), c.reward)
            << "d=" << c.defeated << " x=" << c.dead;
    // Survival pays in soft currency alone: the same call with diamonds gives 0 even for four
    // defeated.
    EXPECT_EQ(obol::WinPopup::SurvivalReward(100, RewardType::DIAMOND, 4, 1), 0);
    EXPECT_EQ(obol::WinPopup::SurvivalReward(101, RewardType::OBOL, 1, 0), 50);  // A / 2 truncated
}

TEST_F(ResultTest, DoubledClaimGrantsTwiceWithItsLabelAndNoInterstitial) {
    Battle(GameMode::VERSUS, 2);
    // Taken by value, since the amounts below are checked over three battles.
    const obol::RewardData reward = ModeReward(GameMode::VERSUS);
    // The label and the balance checked below hold for a soft currency reward, so a changed
    // configuration stops the test here.
    ASSERT_EQ(reward.Type(), RewardType::OBOL);
    auto* win = Push<obol::WinPopup>(ScreenIds::UIPopupWin);
    EXPECT_EQ(win->NormalRewardText->text, "x" + std::to_string(reward.CurrentAmount()));
    EXPECT_EQ(win->AdsRewardText->text, "x" + std::to_string(2 * reward.CurrentAmount()));
    EXPECT_TRUE(Visible(win->ButtonAds.get()));
    const int soft = gd.GetSoftCurrency();
    VideoReady(true);
    ASSERT_TRUE(win->ButtonAds->Press());
    FinishVideo(true);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "x2_OBOL");
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 2 * reward.CurrentAmount());
    // The doubled claim uses up the popup. The plain button refuses the press and the balance
    // stays where it was.
    EXPECT_FALSE(win->ButtonNormal->Press());  // no second claim
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 2 * reward.CurrentAmount());
    auto* popup =
        dynamic_cast<obol::RewardPopup*>(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward));
    ASSERT_NE(popup, nullptr);
    // The claim puts the reward popup on top; it is closed here before the test waits for the
    // leave.
    popup->Pop();
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    EXPECT_EQ(Count("WIN"), 1);
    // Whoever watched the video to double the reward is spared the interstitial.
    EXPECT_EQ(Interstitials(), 0);

    // The plain claim leaves with one.
    Battle(GameMode::VERSUS, 2);
    win = Push<obol::WinPopup>(ScreenIds::UIPopupWin);
    ASSERT_TRUE(win->ButtonNormal->Press());
    dynamic_cast<obol::RewardPopup*>(Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward))
        ->Pop();
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    EXPECT_EQ(Interstitials(), 1);
    // Two amounts from the doubled claim and one from the plain one. With a reward of 100 the
    // balance would be 300 above the start.
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 3 * reward.CurrentAmount());

    // The back key skips: no reward.
    Battle(GameMode::VERSUS, 2);
    win = Push<obol::WinPopup>(ScreenIds::UIPopupWin);
    win->HandleSafeChoice();
    // The back key starts the leave without a claim, and the second call finds the flag up and
    // does nothing.
    EXPECT_TRUE(obol::WinPopup::sIsUnloadScene);
    win->HandleSafeChoice();
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 3 * reward.CurrentAmount());
    // Battle cleared the events, so this is the one from the third leave: skipping the reward
    // still reports the win.
    EXPECT_EQ(Count("WIN"), 1);
}

TEST_F(ResultTest, OnlyACurrencyOfAmountZeroIsNothingToClaim) {
    // For a currency the number is an amount, and 0 means the reward was claimed before. For a
    // character the same number is the fighter's id, and 0 is a valid id. Whether the reward popup
    // is expected is worked out here, before the second case unlocks fighter 0.
    struct Case {
        obol::RewardData reward;
        const char* content;
        bool rewardPopup;  ///< a newly unlocked fighter shows it
    } cases[] = {{{RewardType::OBOL, 0}, "You have already claimed this reward!", false},
                 {{RewardType::CHARACTER, 0}, "You unlock a character!", !gd.IsUnlockedFighter(0)}};
    auto& modes = obol::GlobalInfo::I()._ConfigGameMode;
    const auto kept = modes[static_cast<size_t>(GameMode::VERSUS)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Works on a copy, so the object behind kept stays as it was and can be put back at the
        // end.
        auto config = std::make_shared<obol::ConfigGameMode>(*kept);
        // Three entries with the same reward, so the saved difficulty makes no difference to which
        // one is read.
        config->Rewards.assign(3, c.reward);
        modes[static_cast<size_t>(GameMode::VERSUS)] = config;
        Battle(GameMode::VERSUS, 2);
        auto* win = Push<obol::WinPopup>(ScreenIds::UIPopupWin);
        // Push hands back the popup although it has already closed itself, so its text can still
        // be read.
        EXPECT_EQ(win->ContentText->text, c.content);
        EXPECT_FALSE(Visible(win->ButtonAds.get()));
        EXPECT_FALSE(Shown(ScreenIds::UIPopupWin));  // claimed at once
        EXPECT_EQ(Shown(ScreenIds::UIPopupReward), c.rewardPopup);
        if (auto* popup = dynamic_cast<obol::RewardPopup*>(
                Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward)))
            popup->Pop();
        ASSERT_TRUE(LeftTo(ScreenIds::UIMenuChooseFighter));
    }
    EXPECT_TRUE(gd.IsUnlockedFighter(0));  // fighter 0 is a fighter, not "nothing"
    // The configuration is global and outlives the test, so the original entry is put back.
    modes[static_cast<size_t>(GameMode::VERSUS)] = kept;
}

TEST_F(ResultTest, VideoItemLabels) {
    // The number matters for a fighter, where it is the id in the label. The currency labels leave
    // the amount out, and a custom reward has just its type name.
    EXPECT_EQ(obol::WinPopup::VideoItem(RewardType::OBOL, 150), "x2_OBOL");
    EXPECT_EQ(obol::WinPopup::VideoItem(RewardType::DIAMOND, 5), "x2_DIAMOND");
    EXPECT_EQ(obol::WinPopup::VideoItem(RewardType::CHARACTER, 7), "hero_7");
    EXPECT_EQ(obol::WinPopup::VideoItem(RewardType::CUSTOM, 1), "CUSTOM");
}

TEST_F(ResultTest, TournamentWinGrantsNothingAndLeaves) {
    Battle(GameMode::TOURNAMENT, 2);
    const int soft = gd.GetSoftCurrency();
    Corvid::CanvasManager::Push(ScreenIds::UIPopupWin);
    // The popup closes during its own Push, so there is nothing to claim, and the leave runs
    // without a press.
    EXPECT_FALSE(Shown(ScreenIds::UIPopupWin));
    EXPECT_EQ(h.log().Count("[TournamentManager] match result"), 1);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuTournament));  // back on the ladder, not the selection
    EXPECT_FALSE(BattleManager::IsInstanceValid());
    EXPECT_EQ(gd.GetSoftCurrency(), soft);
}

TEST_F(ResultTest, RatePromptAfterTheThirdSixthAndNinthWinWhileNotRated) {
    // The win count can only go up, so the cases must stay in rising order. Ten and twelve show
    // that the prompts end after the ninth win and do not go on with each multiple of three.
    struct Case {
        int wins;
        bool rated;
        bool prompt;
    } cases[] = {{2, false, false}, {3, false, true},   {6, true, false},  {6, false, true},
                 {9, false, true},  {10, false, false}, {12, false, false}};
    for (const Case& c : cases) {
        // Removes the prompt of the case before, which would otherwise count as shown for this
        // one.
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        while (gd.GetWinCount() < c.wins) gd.WinBattle();
        gd.SetRateStatus(c.rated);
        // The loop above cannot lower the count. This stops the test if it was already past the
        // wanted number.
        ASSERT_EQ(gd.GetWinCount(), c.wins);
        obol::WinPopup::ShowFollowUp();
        EXPECT_EQ(Shown(ScreenIds::UIPopupRate), c.prompt) << c.wins << (c.rated ? " rated" : "");
    }
}

// ---- story win ----

TEST_F(ResultTest, StarThresholds) {
    // The limits are thirds of the full health. Of 1000, two thirds are 666.7, so 667 gives three
    // stars and 666 two; one third is 333.3, so 334 gives two and 333 one. Any health left is
    // worth a star, none is worth zero.
    struct Case {
        int alive;
        int stars;
    } cases[] = {{1000, 3}, {667, 3}, {666, 2}, {334, 2}, {333, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(obol::WinStoryPopup::StarsFor(c.alive, 1000), c.stars) << c.alive;
}

struct StoryWinTest : ResultTest {
    obol::StoryModeMission mission;
    // Sets up a story battle on the given mission and opens the win popup. The mission is copied
    // before its reward is replaced, so the shared configuration stays untouched. The health is
    // set before the push because the popup works out its stars when it opens: 1.0 gives three,
    // 0.5 two and 0.2 one.
    obol::WinStoryPopup* Win(int missionId, obol::RewardData reward, float hpShare = 1.0f) {
        Battle(GameMode::STORY, 2);
        mission = obol::GlobalInfo::I().GetConfigStoryMode()->Data[static_cast<size_t>(missionId)];
        mission.Reward = reward;
        obol::StoryModeMenu::CurrentMission = mission;
        obol::BaseCharacter* p = battle().PlayerInfo->CurrentCharacter();
        p->SetHP(static_cast<int>(static_cast<float>(p->maxHP) * hpShare));
        events.clear();
        return Push<obol::WinStoryPopup>(ScreenIds::UIPopupWinStory);
    }
};

TEST_F(StoryWinTest, FirstClearClaimAndDoubleAndProgress) {
    // Progress is the index of the next mission to clear, so with 4 the win on mission 4 is a
    // first clear and moves it to 5.
    gd.SetStoryModeProgress(4);
    auto* win = Win(4, {RewardType::OBOL, 200});
    EXPECT_EQ(obol::WinStoryPopup::sMissionStar, 3);
    EXPECT_TRUE(Visible(win->AdsButton.get()));
    EXPECT_EQ(win->TextExitButton->text, "CLAIM");
    EXPECT_EQ(win->TextAdsButton->text, "DOUBLE");
    EXPECT_EQ(win->RewardAmount[3]->text, "400");  // the doubled area's soft-currency slot
    const int soft = gd.GetSoftCurrency();
    ASSERT_TRUE(win->ExitButton->Press());
    // The plain claim grants the amount once, while the slot above already shows the doubled one,
    // 2 * 200 = 400.
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 200);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupReward));  // currencies claim without the popup
    EXPECT_EQ(gd.GetStoryModeProgress(), 5);
    EXPECT_EQ(gd.GetStoryMissionRank(4), 3);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(Param("WIN", "stage"), "4");

    // An earlier mission's first clear doubles with a video and leaves without an interstitial.
    win = Win(2, {RewardType::OBOL, 200}, 0.5f);
    // Progress is at 5, yet mission 2 still pays, because no stars are saved for it. It is the
    // saved stars and not the progress that mark a mission as cleared.
    EXPECT_EQ(obol::WinStoryPopup::sMissionStar, 2);
    VideoReady(true);
    ASSERT_TRUE(win->AdsButton->Press());
    FinishVideo(true);
    // The story popup puts the amount into its label, where the plain win popup puts the name of
    // the currency.
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "x2_200");
    // 200 from the first mission and 2 * 200 from this one.
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 600);
    EXPECT_FALSE(win->ExitButton->Press());  // one claim
    EXPECT_EQ(gd.GetSoftCurrency(), soft + 600);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
    // Still the one from the first leave, since this reward was doubled by a video.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(gd.GetStoryModeProgress(), 5);  // unchanged by an earlier mission
    EXPECT_EQ(gd.GetStoryMissionRank(2), 2);
}

TEST_F(StoryWinTest, AClearedMissionOffersNothingAndKeepsTheBetterStars) {
    gd.SetStoryModeProgress(6);
    // Saved stars make mission 3 a cleared one, so the popup has no reward to offer.
    gd.SetStoryMissionRank(3, 2);
    auto* win = Win(3, {RewardType::OBOL, 200}, 0.2f);
    EXPECT_EQ(obol::WinStoryPopup::sMissionStar, 1);
    EXPECT_FALSE(win->reward().has_value());
    EXPECT_EQ(win->TextExitButton->text, "EXIT");
    EXPECT_FALSE(Visible(win->AdsButton.get()));
    EXPECT_FALSE(Visible(win->RewardArea[0].get()));
    win->HandleSafeChoice();  // the back key does nothing here
    EXPECT_FALSE(obol::WinStoryPopup::sIsUnloadScene);
    const int soft = gd.GetSoftCurrency();
    ASSERT_TRUE(win->ExitButton->Press());
    EXPECT_EQ(gd.GetSoftCurrency(), soft);
    // This win earned one star and two were saved. The higher number stays.
    EXPECT_EQ(gd.GetStoryMissionRank(3), 2);
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));

    win = Win(3, {RewardType::OBOL, 200});
    ASSERT_TRUE(win->ExitButton->Press());
    EXPECT_EQ(gd.GetStoryMissionRank(3), 3);  // more stars this time
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
}

TEST_F(StoryWinTest, LateFighterRewardNeedsTheVideo) {
    gd.SetStoryModeProgress(12);
    int fighter = -1;
    for (const auto* r :
         obol::ConfigDataManager::fightertypeList[static_cast<size_t>(obol::CurrencyType::ADS)])
        if (!gd.IsUnlockedFighter(r->id)) fighter = r->id;
    // The loop keeps the last locked fighter of the video list, or -1 when they are all owned, and
    // the test needs a locked one.
    ASSERT_GE(fighter, 0);
    auto* win = Win(12, {RewardType::CHARACTER, fighter});
    // For a currency the exit button claims. For this fighter it just leaves, and the claim sits
    // on the video button.
    EXPECT_EQ(win->TextExitButton->text, "EXIT");
    EXPECT_EQ(win->TextAdsButton->text, "CLAIM");
    EXPECT_FALSE(Visible(win->RewardArea[0].get()));
    EXPECT_TRUE(Visible(win->RewardTypeObject[5].get()));
    ASSERT_TRUE(win->ExitButton->Press());  // leaves without the fighter
    EXPECT_FALSE(gd.IsUnlockedFighter(fighter));
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
    // The stars are saved even though the fighter was left behind.
    EXPECT_EQ(gd.GetStoryMissionRank(12), 3);

    // Mission 12 has its stars now and would offer nothing, so the same fighter is put on mission
    // 13.
    gd.SetStoryModeProgress(13);
    win = Win(13, {RewardType::CHARACTER, fighter});  // another first clear, for the video road
    VideoReady(true);
    ASSERT_TRUE(win->AdsButton->Press());
    FinishVideo(true);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "hero_" + std::to_string(fighter));
    EXPECT_TRUE(gd.IsUnlockedFighter(fighter));
}

TEST_F(StoryWinTest, NextMissionOnTheLastMissionReturnsToTheMap) {
    const int last = static_cast<int>(obol::GlobalInfo::I().GetConfigStoryMode()->Data.size()) - 1;
    gd.SetStoryModeProgress(last);
    gd.SetStoryMissionRank(last, 1);
    auto* win = Win(last, {RewardType::OBOL, 200});
    // There is no entry after the last mission, so the next button has to fall back to an ordinary
    // leave.
    win->OnNextClicked();
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
    // Progress ends one past the last index, which equals the number of missions.
    EXPECT_EQ(gd.GetStoryModeProgress(), last + 1);
    EXPECT_EQ(Count("WIN"), 1);
}

TEST_F(StoryWinTest, NextMissionSetsTheNextOpponentAndOpensTheVsScreen) {
    gd.SetStoryModeProgress(5);
    // With three stars saved there is no reward to claim, so the test is about the next button
    // alone.
    gd.SetStoryMissionRank(5, 3);
    auto* win = Win(5, {RewardType::OBOL, 200});
    win->OnNextClicked();
    const auto& next = obol::GlobalInfo::I().GetConfigStoryMode()->Data[6];
    ASSERT_TRUE(obol::StoryModeMenu::CurrentMission.has_value());
    // Mission ids match their place in the list here: the one after 5 is entry 6. Its opponent
    // must be set for player two before the VS screen opens.
    EXPECT_EQ(obol::StoryModeMenu::CurrentMission->MissionID, 6);
    EXPECT_EQ(obol::GameManager::P2FighterID[0], next.OpponentId());
    EXPECT_EQ(Count("WIN"), 0);  // no leave: the VS screen reloads the battle
    EXPECT_FALSE(Shown(ScreenIds::UIPopupWinStory));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuBattle));
}

TEST_F(StoryWinTest, ReplayOnATrialFighterHoldsTheDailyTrialLimit) {
    int locked = -1;
    for (const auto* r :
         obol::ConfigDataManager::fightertypeList[static_cast<size_t>(obol::CurrencyType::OBOL)])
        if (!gd.IsUnlockedFighter(r->id)) locked = r->id;
    // The loop keeps the last locked fighter of the soft currency list. A locked one is needed,
    // since playing an owned fighter uses no free try.
    ASSERT_GE(locked, 0);
    auto& daily = obol::DailyTaskManager::I();
    while (daily.CanFreeTry()) daily.UseFreeTry();
    gd.SetStoryModeProgress(6);
    gd.SetStoryMissionRank(2, 3);
    auto* win = Win(2, {RewardType::OBOL, 200});
    // Set after Win, which enters the battle with fighter 1. The player now holds a fighter he
    // does not own, and the loop above has used up the free tries, so the replay is refused.
    obol::GameManager::P1FighterID = {locked};
    win->OnRebornClicked();
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));  // back to the map, not into another battle
    EXPECT_EQ(Count("WIN"), 1);
}

TEST_F(StoryWinTest, FirstCountedMatchWonReturnsToTheMainMenu) {
    // Calls Battle directly, because Win plays with a match count of 2 and this rule concerns the
    // first match.
    Battle(GameMode::STORY, 1);
    mission = obol::GlobalInfo::I().GetConfigStoryMode()->Data[0];
    obol::StoryModeMenu::CurrentMission = mission;
    auto* win = Push<obol::WinStoryPopup>(ScreenIds::UIPopupWinStory);
    ASSERT_TRUE(win->ExitButton->Press());
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuMain));
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(StoryWinTest, CustomMissionRewardIsRefusedAndTheMapComesBack) {
    gd.SetStoryModeProgress(1);
    // The returned popup is not used: it refuses the reward while opening, logs it and closes, and
    // the leave starts without a press.
    Win(1, {RewardType::CUSTOM, 1});
    EXPECT_EQ(h.log().Count("Not support reward"), 1);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupWinStory));
    ASSERT_TRUE(LeftTo(ScreenIds::UIMenuStoryMode));
}

// ---- pictures ----

void ShootPopups(int w, int hgt) {
    // Runs outside the fixture with a harness of its own, because the window has to be open at the
    // wanted size before the game boots.
    testsupport::Harness harness;
    auto window = testsupport::OpenOffscreenWindow(w, hgt);
    ASSERT_TRUE(window->ok()) << "offscreen SDL window unavailable";
    engine::Canvas::ClearScreenSize();
    ASSERT_TRUE(testsupport::BootGame(harness));
    ASSERT_TRUE(harness.StepUntil(
        [] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120));
    ASSERT_TRUE(testsupport::StayOnTheMenus(harness));
    obol::GameData& gd = obol::GameData::I();
    // Two matches, so the popups are not pictured in the state of the first counted match.
    for (int i = 0; i < 2; ++i) gd.StartBattle();
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    // Gives names such as pause_1280x720.png, so the two sizes do not overwrite each other.
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(hgt) + ".png";
    struct Shot {
        const char* id;
        GameMode mode;
        const char* file;
    } shots[] = {{ScreenIds::UIPopupPause, GameMode::VERSUS, "pause"},
                 {ScreenIds::UIPopupLose, GameMode::VERSUS, "lose"},
                 {ScreenIds::UIPopupWin, GameMode::VERSUS, "win"},
                 {ScreenIds::UIPopupWinStory, GameMode::STORY, "win_story"}};
    for (const Shot& s : shots) {
        // Closes the layers from the top down, so popups go before the menus beneath them.
        for (int l = Corvid::kUILayerCount - 1; l >= 0; --l)
            Corvid::CanvasManager::PopAllLayer(static_cast<Corvid::eUILayer>(l));
        // The shot before leaves its battle scene loaded, as no leave is played here. It is
        // unloaded and given two frames to go before the next battle is entered.
        if (engine::SceneManager::GetSceneByBuildIndex(1)) {
            engine::SceneManager::UnloadSceneAsync(1);
            harness.Step(2);
        }
        obol::StoryModeMenu::CurrentMission = obol::GlobalInfo::I().GetConfigStoryMode()->Data[7];
        BattleManager* battle = testsupport::EnterBattle(harness, s.mode, 1, 5);
        ASSERT_NE(battle, nullptr);
        battle->InitBattle();
        Corvid::CanvasManager::Push(ScreenIds::UIMenuBattle);
        harness.Step(3);
        if (s.mode == GameMode::STORY) {
            // Three quarters of the health lie above the two thirds limit, so the picture shows
            // three stars.
            obol::BaseCharacter* p = BattleManager::I().PlayerInfo->CurrentCharacter();
            p->SetHP(p->maxHP * 3 / 4);
        }
        // From here on the log holds just what opening the popup writes, and a line with
        // [Template] in it fails the shot.
        harness.log().Clear();
        ASSERT_NE(Corvid::CanvasManager::Push(s.id), nullptr) << s.id;
        // The story popup gets 40 frames, about 0.9 s, and the others 20 before the picture is
        // taken.
        harness.Step(s.mode == GameMode::STORY ? 40 : 20);
        for (const auto& line : harness.log().Lines())
            EXPECT_EQ(line.find("[Template]"), std::string::npos) << line;
        EXPECT_TRUE(window->SaveScreenshot(dir + "/" + s.file + suffix));
        // The pause shot leaves the clock at 0, and the next battle needs it running.
        engine::Time::timeScale = 1;
    }
    // The game's state goes first, while the engine it was built on still exists.
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}

// The two sizes cover a 16:9 screen and a much wider 20:9 one, so layout is pictured at both
// shapes.
TEST(BattleResultScreenshots, At1280x720) {
    ShootPopups(1280, 720);
}
TEST(BattleResultScreenshots, At2400x1080) {
    ShootPopups(2400, 1080);
}

}  // namespace
