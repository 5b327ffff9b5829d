/*
 * Boots the whole game headless and steps it frame by frame to check what happens from the splash
 * to the first battle, and what is written to disk along the way. The fixture's tests boot the
 * game first and then step until a milestone such as InitDone(), inited() or HasVisitMainMenu,
 * because the behaviour under test only starts after it. The game state sits in singletons and
 * statics, so the fixture resets it after each test. Saving is observed from outside, through the
 * main file and its backup appearing or staying away; the drag factor table alone needs no boot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/BattleManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"
#include "menus/PolicyPopup.h"
#include "menus/StoryModeMenu.h"
#include "tests/support/GameBoot.h"

using namespace testsupport;
using Corvid::CanvasManager;
namespace fs = std::filesystem;

namespace {

// The managers outlive any one test, so TearDown clears them. It runs before the harness member is
// destroyed, so the reset still has a live harness around it.
struct StartupTest : ::testing::Test {
    Harness h;
    std::string MainFile() const { return Corvid::Utility::GetSavePath() + Corvid::SaveGameManager::MANDATORY_SAVE_NAME; }
    // The backup sits beside the main file under the same name with "_" in front, so the two can
    // be checked and removed separately.
    std::string BackupFile() const {
        return Corvid::Utility::GetSavePath() + "_" + Corvid::SaveGameManager::MANDATORY_SAVE_NAME;
    }
    // The id is the whole path of the screen, so a popup is asked for with its "Popup/" prefix.
    bool Shown(const char* id) const { return CanvasManager::IsSpecificUIShown(id) != nullptr; }
    void TearDown() override { ResetGameProcessState(); }
};

TEST_F(StartupTest, FirstLaunchRunsTheGuidedFirstBattleInOrder) {
    ASSERT_TRUE(BootGame(h));
    h.Step();
    EXPECT_TRUE(Shown("FlashScreen"));  // the splash is the first screen
    ASSERT_TRUE(h.StepUntil([] { return obol::ConfigDataManager::I().InitDone(); }, 20));
    // Remembered on the frame where the load is seen to be done, so that the wait for the menu can
    // be measured in frames.
    int loadedAt = engine::Time::frameCount;
    EXPECT_TRUE(obol::GameManager::I().inited());
    EXPECT_EQ(engine::Application::targetFrameRate, 45);
    EXPECT_EQ(engine::Application::vSyncCount, 0);
    // "MainMenu" comes 0.5 s of game time after the load.
    ASSERT_TRUE(h.StepUntil([&] { return Shown("MainMenu"); }, 60));
    int waited = engine::Time::frameCount - loadedAt;
    // At 45 frames per second 0.5 s is 22.5 frames, so 22 to 24 leaves room for rounding and for
    // the frame on which each condition is noticed.
    EXPECT_GE(waited, 22);
    EXPECT_LE(waited, 24);
    h.Step(2);
    // First launch: the splash stays and the privacy notice shows over the menu; the first battle
    // waits for the player to accept it, however long that takes.
    EXPECT_TRUE(Shown("FlashScreen"));
    // The cast yields null both when the notice is not shown and when another type answers to the
    // id, so the assertion after it covers both.
    auto* notice = dynamic_cast<obol::PolicyPopup*>(CanvasManager::IsSpecificUIShown("Popup/PolicyPopup"));
    ASSERT_NE(notice, nullptr);
    // Ten seconds is far beyond the half second of the menu delay, so a first battle started by a
    // timer instead of the button would show up in the checks below.
    h.Step(FramesFor(10));
    EXPECT_TRUE(Shown("Popup/PolicyPopup"));
    EXPECT_FALSE(Shown("PreBattle"));
    EXPECT_FALSE(obol::StoryModeMenu::CurrentMission.has_value());
    // Press() must also report success, so a missing button or one that refuses the press ends the
    // test here and not in the checks that follow.
    ASSERT_TRUE(notice->ButtonOk && notice->ButtonOk->Press());
    // Accepted: story mission 0 follows on the VS screen.
    h.Step();
    EXPECT_FALSE(Shown("Popup/PolicyPopup"));
    EXPECT_TRUE(Shown("FlashScreen"));
    EXPECT_TRUE(Shown("PreBattle"));
    ASSERT_TRUE(obol::StoryModeMenu::CurrentMission.has_value());
    // The opponent is compared with the story configuration, so editing the story data does not
    // break the test; the player's fighter for the first battle is fixed at 16.
    const auto& first = obol::GlobalInfo::I().GetConfigStoryMode()->Data[0];
    EXPECT_EQ(obol::StoryModeMenu::CurrentMission->MissionID, 0);
    EXPECT_EQ(obol::GameManager::P1FighterID[0], 16);
    EXPECT_EQ(obol::GameManager::P2FighterID[0], first.OpponentId());
    EXPECT_EQ(obol::GameData::I().CurrentGameMode(), obol::GameMode::STORY);
}

// A save that has taken a fighter into battle by the time the menu shows is no first launch any
// more: its battle selection is left alone and no VS screen follows.
TEST_F(StartupTest, FirstLaunchWhoseSaveGotAFighterMeanwhileStartsNoFirstBattle) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::ConfigDataManager::I().InitDone(); }, 20));
    // This has to happen in the half second between the end of the load and the menu. P1FighterID
    // gets 3, not the guided battle's 16, so an overwrite by that battle could not go unnoticed.
    obol::GameData::I().SetLastSelectFighter({3});
    obol::GameManager::P1FighterID = {3};
    ASSERT_TRUE(h.StepUntil([&] { return Shown("MainMenu"); }, 60));
    h.Step(5);
    EXPECT_FALSE(Shown("PreBattle"));
    EXPECT_FALSE(Shown("Popup/PolicyPopup"));
    EXPECT_EQ(obol::GameManager::P1FighterID, std::vector<int>{3});
    EXPECT_TRUE(h.log().Contains("no first battle"));
}

// A fighter taken into battle while the notice is open (the save replaced meanwhile) leaves no
// first battle to follow the notice either.
TEST_F(StartupTest, FirstLaunchWhoseSaveGotAFighterWhileTheNoticeShowsStartsNoFirstBattle) {
    ASSERT_TRUE(BootGame(h));
    // 90 frames are two seconds, enough for the load, the menu delay and the notice together.
    ASSERT_TRUE(h.StepUntil([&] { return Shown("Popup/PolicyPopup"); }, 90));
    obol::GameData::I().SetLastSelectFighter({3});
    obol::GameManager::P1FighterID = {3};
    // The notice is closed directly, without ButtonOk. The decision about the first battle is
    // still taken afterwards, as the log line shows.
    CanvasManager::IsSpecificUIShown("Popup/PolicyPopup")->Pop();
    h.Step(5);
    EXPECT_FALSE(Shown("PreBattle"));
    EXPECT_EQ(obol::GameManager::P1FighterID, std::vector<int>{3});
    EXPECT_TRUE(h.log().Contains("no first battle"));
}

TEST_F(StartupTest, AutosaveWritesTheFiveRecordsInOrderAfterFiveSecondsAndOnlyOnChange) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::MainMenu::HasVisitMainMenu; }, 60));
    ASSERT_TRUE(StayOnTheMenus(h));  // no first battle: the autosave waits while one runs
    // Start-up itself writes no file, so the one that appears next can only come from the
    // autosave.
    EXPECT_FALSE(fs::exists(MainFile()));
    // The limit is half a second longer than the autosave interval, so a slower autosave fails
    // here.
    ASSERT_TRUE(h.StepUntil([&] { return fs::exists(MainFile()); }, FramesFor(5.5)));
    std::string plain = ReadMainSave(h);
    auto j = engine::json::parse(plain);
    // JSON arrays compare element by element, so this fixes the order of the records as well as
    // their names. "_values" runs parallel to it and must have the same length.
    EXPECT_EQ(j["_keys"], (engine::json{"ads", "tournament", "dailytask", "tracking", "SaveGameData"}));
    EXPECT_EQ(j["_values"].size(), 5u);
    // Nothing changed since: the next autosave writes nothing.
    fs::remove(MainFile());
    // Removing a file that does not exist is no error for fs::remove, so this holds whether or not
    // a backup was written.
    fs::remove(BackupFile());
    // 5.2 s is longer than one interval, so at least one autosave comes due in this stretch and
    // has to decide that there is nothing to write.
    h.Step(FramesFor(5.2));
    EXPECT_FALSE(fs::exists(MainFile()));
    // A change is written by the next autosave, with the previous file as backup.
    obol::GameData::I().AddSoftCurrency(5);
    h.Step(FramesFor(5.2));
    EXPECT_TRUE(fs::exists(MainFile()));
}

TEST_F(StartupTest, NoAutosaveWhileABattleRuns) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::MainMenu::HasVisitMainMenu; }, 60));
    ASSERT_TRUE(StayOnTheMenus(h));  // this test's battle is the only one
    // The component on an otherwise empty object is enough to count as a running battle.
    engine::GameObject::Create("Battle")->AddComponent<obol::BattleManager>();
    // There must be something unsaved, or the missing file would only prove that nothing had
    // changed.
    obol::GameData::I().AddSoftCurrency(5);
    // 11 s spans two autosave intervals, so one skipped write would not be enough to pass.
    h.Step(FramesFor(11));
    EXPECT_FALSE(fs::exists(MainFile()));
}

TEST_F(StartupTest, SavedGameClosesTheSplashAtOnce) {
    // A previous run that took a fighter into battle.
    {
        ASSERT_TRUE(BootGame(h));
        ASSERT_TRUE(h.StepUntil([] { return obol::MainMenu::HasVisitMainMenu; }, 60));
        obol::GameData::I().SetLastSelectFighter({3});
        // Saves directly, so the first run need not wait for the autosave before it ends.
        Corvid::SaveGameManager::I().Save(true, true, true);
        engine::Engine::Reset();
        // The second boot runs on the same harness, so its platform is handed to the engine again
        // after the reset.
        engine::Engine::SetPlatform(&h.platform());
    }
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::ConfigDataManager::I().InitDone(); }, 20));
    // A single frame after the load is enough here, while on a first launch the splash is still up
    // behind the menu.
    h.Step();
    EXPECT_FALSE(Shown("FlashScreen"));
    EXPECT_EQ(CanvasManager::CachedCount("FlashScreen"), 0);  // destroyed, not cached
    ASSERT_TRUE(h.StepUntil([&] { return Shown("MainMenu"); }, 30));
    // The first-launch test finds the notice two frames after the menu, so five frames would
    // reveal it if it were going to open.
    h.Step(5);
    EXPECT_FALSE(Shown("Popup/PolicyPopup"));
    EXPECT_EQ(obol::GameData::I().LastSelectFighter()[0], 3);
}

TEST_F(StartupTest, InterruptionsSaveTheMainFileOncePerInterruptionWithoutBackup) {
    ASSERT_TRUE(BootGame(h));
    // Before start-up has finished (nothing has run yet) the pause and focus handlers do nothing.
    engine::Engine::BroadcastPause(true);
    EXPECT_FALSE(fs::exists(MainFile()));
    engine::Engine::BroadcastPause(false);
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));

    // Losing focus is enough to save, and the file exists as soon as the broadcast returns,
    // without a frame being stepped.
    engine::Engine::BroadcastFocus(false);
    ASSERT_TRUE(fs::exists(MainFile()));
    EXPECT_FALSE(fs::exists(BackupFile()));
    fs::remove(MainFile());
    // With a fresh change pending, a file that stays away proves that the second event was held
    // back and not merely that there was nothing to write.
    obol::GameData::I().AddSoftCurrency(1);
    engine::Engine::BroadcastPause(true);  // the same interruption: no second save
    EXPECT_FALSE(fs::exists(MainFile()));
    engine::Engine::BroadcastPause(false);  // a resume re-arms the save
    engine::Engine::BroadcastFocus(true);
    engine::Engine::BroadcastPause(true);
    EXPECT_TRUE(fs::exists(MainFile()));
    EXPECT_FALSE(fs::exists(BackupFile()));
    engine::Engine::BroadcastPause(false);
    fs::remove(MainFile());
    // The resume above re-armed the save and the new coin gives it something to write, so quitting
    // has to bring the file back.
    obol::GameData::I().AddSoftCurrency(1);
    engine::Engine::BroadcastQuit();
    EXPECT_TRUE(fs::exists(MainFile()));
}

TEST_F(StartupTest, ReturnAfterMoreThan900SecondsCountsANewSession) {
    Corvid::DateTime now = Corvid::DateTime::FromYmd(2026, 12, 27, 12, 0, 0);
    // The clock reads the local variable by reference, so adding seconds to it moves the game's
    // wall clock without stepping frames.
    Corvid::Utility::SetClockForTests([&] { return now; });
    ASSERT_TRUE(BootGame(h));
    Corvid::Utility::SetClockForTests([&] { return now; });  // BootGame resets the clock
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));
    // Before the main menu was ever shown a long absence counts nothing.
    engine::Engine::BroadcastPause(true);
    // 5000 s is well over the limit, so only the menu not having been visited yet can keep the
    // count unchanged.
    now = now.AddSeconds(5000);
    int sessions = obol::GameData::I().GetCurrentSessionNumber();
    engine::Engine::BroadcastPause(false);
    EXPECT_EQ(obol::GameData::I().GetCurrentSessionNumber(), sessions);

    ASSERT_TRUE(h.StepUntil([] { return obol::MainMenu::HasVisitMainMenu; }, 60));
    // The limit itself does not count: 900 s away adds nothing, 901 s adds one session. The cases
    // share one running clock, but each compares with a count taken just before it, so their order
    // does not matter.
    struct Case { double away; int added; } cases[] = {{900, 0}, {901, 1}, {10, 0}, {3600, 1}};
    for (auto& c : cases) {
        int before = obol::GameData::I().GetCurrentSessionNumber();
        engine::Engine::BroadcastPause(true);
        now = now.AddSeconds(c.away);
        engine::Engine::BroadcastPause(false);
        EXPECT_EQ(obol::GameData::I().GetCurrentSessionNumber() - before, c.added) << c.away;
    }
}

// The rows fit dpi / 80 rounded to the nearest whole number, with halves going to the even one: 40
// / 80 = 0.5 gives 0, 120 / 80 = 1.5 gives 2, 200 / 80 = 2.5 gives 2 and 280 / 80 = 3.5 gives 4.
// Rounding halves up would break the rows for 40 and 200.
TEST(GameManagerRules, DragThresholdFactorTable) {
    struct Case { float dpi; int factor; } cases[] = {
        {40, 0}, {20, 0}, {96, 1}, {120, 2}, {160, 2}, {200, 2}, {280, 4}, {440, 6},
    };
    for (auto& c : cases) EXPECT_EQ(obol::GameManager::DragThresholdFactor(c.dpi), c.factor) << c.dpi;
}

TEST_F(StartupTest, DragThresholdIsScaledOnceAtStartUp) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));
    // The null device reports 96 dpi: factor 1.
    EXPECT_FLOAT_EQ(engine::EventSystem::I().pixelDragThreshold, 10.0f);
}

// Starting a battle is what raises the match count; it need not be finished. Counts 0 and 1 allow
// no interstitial, and the second start brings the count to 2 and allows it.
TEST_F(StartupTest, InterstitialNeedsAMatchCountAboveOne) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));
    EXPECT_FALSE(obol::GameManager::CanShowInterstitial());
    obol::GameData::I().StartBattle();
    EXPECT_FALSE(obol::GameManager::CanShowInterstitial());
    obol::GameData::I().StartBattle();
    EXPECT_TRUE(obol::GameManager::CanShowInterstitial());
}

TEST_F(StartupTest, RandomAILevelDrawsAProfileOfTheModesDifficulty) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));
    auto& gd = obol::GameData::I();
    // RandomAILevel takes no arguments: it goes by the current game mode and the difficulty stored
    // for that mode, so both have to be set first.
    gd.SetCurrentGameMode(obol::GameMode::VERSUS);
    gd.SetDifficulty(obol::GameMode::VERSUS, obol::GameDifficult::HARD);
    // The draw is random, so it is repeated to give a profile of another difficulty a chance to
    // turn up.
    for (int i = 0; i < 30; ++i) {
        int id = obol::GameManager::I().RandomAILevel();
        const auto* rec = obol::ConfigDataManager::configAI->GetRecord(id);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->diffcult, static_cast<int>(obol::GameDifficult::HARD));
    }
}

TEST_F(StartupTest, BannerChangesKeepABandAtTheBottomOfThePopupLayer) {
    ASSERT_TRUE(BootGame(h));
    ASSERT_TRUE(h.StepUntil([] { return obol::GameManager::I().inited(); }, 20));
    auto* popup = CanvasManager::LayerRect(Corvid::eUILayer::Popup);
    ASSERT_NE(popup, nullptr);
    // The event is raised by hand, so no ad has to load. The game must have been initialised
    // before, since the listener that moves the layer has to be in place.
    obol::AdsManager::EventOnBannerAdsChanged.Invoke(true);
    // Raising the lower offset to 70 lifts the bottom edge of the popup layer and leaves the band
    // free; hiding the banner must bring it back to exactly 0.
    EXPECT_FLOAT_EQ(popup->offsetMin().y, 70.0f);
    obol::AdsManager::EventOnBannerAdsChanged.Invoke(false);
    EXPECT_FLOAT_EQ(popup->offsetMin().y, 0.0f);
}

}  // namespace
