// The VS screen: who the opponent is, what a battle start counts, and when the battle begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MenuUtil.h"
#include "menus/PreBattle.h"
#include "menus/StoryModeMenu.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using obol::GameManager;
using obol::GameMode;
using obol::PreBattleMenu;

namespace {

constexpr int kOwned = 0;   // the first fighter every save owns
constexpr int kLocked = 4;  // a locked soft-currency fighter

// Adds to the menu fixture what a battle needs: opening the VS screen, waiting for the hand-over
// and clearing the battle away.
struct PreBattleTest : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        gd.SetIsDoneTutorial(true);
    }
    // Closes the screens, unloads the battle scene if there is one and waits until it is gone, so
    // the next battle starts from a clean state. A failed ASSERT here ends only this helper, not
    // the test that called it.
    void LeaveBattle() {
        ClearScreens();
        if (engine::Scene* s = engine::SceneManager::GetSceneByBuildIndex(1))
            engine::SceneManager::UnloadSceneAsync(s);
        ASSERT_TRUE(h.StepUntil([] { return !engine::SceneManager::GetSceneByBuildIndex(1); }, 60));
    }
    /// Opens the fighter selection in `mode`, then the VS screen over it for p1 against p2.
    PreBattleMenu* Start(GameMode mode, int p1, int p2) {
        // The order matters: the fighter ids are set after the selection has opened and before the
        // VS screen, which reads them during its push. An id of -1 marks an empty slot.
        gd.SetCurrentGameMode(mode);
        ClearScreens();
        Push<obol::ChooseFighterMenu>("ChooseFighter");
        GameManager::P1FighterID = {p1};
        GameManager::P2FighterID = {p2};
        return Push<PreBattleMenu>(PreBattleMenu::kIdentifier);
    }
    /// Frames until the battle took over from the VS screen (or -1 after `limit`).
    int FramesToBattle(int limit = 200) {
        // Both conditions must hold, so a frame in which the two screens overlap does not count as
        // taken over. The result is 0 when the battle is already up.
        for (int i = 0; i < limit; ++i) {
            if (Shown("BattleMenu") && !Shown(PreBattleMenu::kIdentifier)) return i;
            h.Step();
        }
        return -1;
    }
};

TEST(PreBattleFill, OpponentsComeFromTheRosterLessBothSides) {
    const std::vector<int> roster = {0, 1, 2, 3};
    struct Case {
        const char* name;
        std::vector<int> p1, p2;
        bool ok;
        std::set<int> allowed;  // what the filled slot 0 may hold
    } cases[] = {
        {"a preset opponent stays", {0}, {2}, true, {2}},
        {"an empty slot never gets either side's fighter", {1}, {-1}, true, {0, 2, 3}},
        {"a mirror preset stays", {3}, {3}, true, {3}},
        {"no player fighter, nothing drawn", {-1}, {-1}, true, {-1}},
    };
    for (const Case& c : cases) {
        // The draw is random, so forty fixed seeds try many outcomes and a failure can still be
        // repeated.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random::Seed(seed);
            // FillOpponents writes into the list, so every seed gets a fresh copy.
            std::vector<int> p2 = c.p2;
            // A side without a player fighter still returns true: nothing is drawn, and that is
            // not a failure.
            ASSERT_EQ(PreBattleMenu::FillOpponents(roster, c.p1, p2), c.ok) << c.name;
            EXPECT_TRUE(c.allowed.contains(p2[0])) << c.name << ": " << p2[0];
        }
    }
    // Two empty slots get two distinct fighters; with too few candidates nothing changes.
    std::vector<int> p2 = {-1, -1};
    // Fighters 2 and 3 are all that remain after the player's 0 and 1, so the two slots must take
    // one each.
    ASSERT_TRUE(PreBattleMenu::FillOpponents(roster, {0, 1}, p2));
    EXPECT_NE(p2[0], p2[1]);
    EXPECT_TRUE(p2[0] >= 2 && p2[1] >= 2);
    p2 = {-1, -1};
    // Only fighter 2 is left for two slots. The call fails as a whole and does not fill the first
    // slot with it.
    EXPECT_FALSE(PreBattleMenu::FillOpponents({0, 1, 2}, {0, 1}, p2));
    EXPECT_EQ(p2, (std::vector<int>{-1, -1}));
}

TEST_F(PreBattleTest, ShowsBothFightersAndDrawsTheMissingOpponent) {
    PreBattleMenu* m = Start(GameMode::VERSUS, kOwned, -1);
    ASSERT_NE(m, nullptr);
    // The drawn opponent is written back to GameManager during the push, so it can be read before
    // any frame.
    const int opponent = GameManager::P2FighterID[0];
    ASSERT_NE(obol::FighterRecord(opponent), nullptr);
    EXPECT_NE(opponent, kOwned);
    EXPECT_EQ(m->P1Image[0]->sprite, obol::FighterRecord(kOwned)->avatar_full);
    EXPECT_EQ(m->P2Image[0]->sprite, obol::FighterRecord(opponent)->avatar_full);
    EXPECT_EQ(m->P1Name[0]->text, obol::FighterRecord(kOwned)->name);
    EXPECT_EQ(m->P2Name[0]->text, obol::FighterRecord(opponent)->name);
    EXPECT_TRUE(Visible(m->P1Image[0].get()) && Visible(m->P2Image[0].get()));
}

TEST_F(PreBattleTest, BookkeepingPerMode) {
    obol::StoryModeMission mission = obol::GlobalInfo::I().GetConfigStoryMode()->Data[2];
    // The STORY case counts a play for this mission, so it has to be chosen before the VS screen
    // opens.
    obol::StoryModeMenu::SetNextMission(mission);
    // Expected increases for one battle start in each mode; training is the one that does not
    // count as a match.
    struct Case {
        GameMode mode;
        int versus, tournament, story, matches;
    } cases[] = {
        {GameMode::VERSUS, 1, 0, 0, 1},   {GameMode::TOURNAMENT, 0, 1, 0, 1},
        {GameMode::SURVIVAL, 0, 0, 0, 1}, {GameMode::TRAINING, 0, 0, 0, 0},
        {GameMode::STORY, 0, 0, 1, 1},
    };
    auto& daily = obol::DailyTaskManager::I();
    for (const Case& c : cases) {
        SCOPED_TRACE(obol::ToString(c.mode));
        // The counters keep growing from case to case, so each case compares with values read just
        // before its start. Daily mission 1 follows versus and 2 the tournament.
        const int v = daily.GetMissionProgress(1), t = daily.GetMissionProgress(2);
        const int s = gd.GetStoryMissionPlayTime(mission.MissionID), n = gd.GetMatchCount();
        ASSERT_NE(Start(c.mode, kOwned, 3), nullptr);
        EXPECT_EQ(daily.GetMissionProgress(1) - v, c.versus);
        EXPECT_EQ(daily.GetMissionProgress(2) - t, c.tournament);
        EXPECT_EQ(gd.GetStoryMissionPlayTime(mission.MissionID) - s, c.story);
        EXPECT_EQ(gd.GetMatchCount() - n, c.matches);
        // The counting happens once per push, not again when the battle starts.
        ASSERT_GE(FramesToBattle(), 0);
        EXPECT_EQ(gd.GetMatchCount() - n, c.matches);
        LeaveBattle();
    }
}

TEST_F(PreBattleTest, ALockedFighterUsesOneTrialAndClearsTheVideoFlag) {
    auto& daily = obol::DailyTaskManager::I();
    ASSERT_FALSE(gd.IsUnlockedFighter(kLocked));
    // No frame is stepped between the two rounds, so the first VS screen is cleared by the next
    // Start before it can hand over.
    for (int p1 : {kOwned, kLocked}) {
        // Set anew each round: an owned fighter must leave the flag alone, a locked one must clear
        // it.
        obol::ChooseFighterMenu::FreeTryAdsActivated = true;
        const int used = daily.Record().FreeTryUsed;
        ASSERT_NE(Start(GameMode::VERSUS, p1, -1), nullptr);
        EXPECT_EQ(daily.Record().FreeTryUsed - used, p1 == kLocked ? 1 : 0) << p1;
        EXPECT_EQ(obol::ChooseFighterMenu::FreeTryAdsActivated, p1 != kLocked) << p1;
    }
}

TEST_F(PreBattleTest, TheBattleStartsAfterTheLoadAndNotBeforeOneSecond) {
    // Read before the push; no frame passes in between, so the earliest start can be compared
    // exactly as this time plus 1.0.
    const double opened = engine::Time::time;
    ASSERT_NE(Start(GameMode::VERSUS, kOwned, 5), nullptr);
    EXPECT_DOUBLE_EQ(PreBattleMenu::sForceLoadingTime, opened + 1.0);
    const int frames = FramesToBattle();
    ASSERT_GE(frames, 0);
    EXPECT_GT(engine::Time::time, opened + 1.0);
    // One second is 45 frames, so the hand-over may come at most two frames later.
    EXPECT_LE(frames, 47) << "the load is quicker than a second here";
    engine::Scene* battle = engine::SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), battle);
    EXPECT_EQ(gd.LastSelectFighter(), (std::vector<int>{kOwned}));
    EXPECT_EQ(Count("PLAY"), 1);
    EXPECT_EQ(Count("SELECT_CHARACTER"), 1);

    // A replay from inside the battle: the old battle goes, a new one is loaded and started.
    engine::Ref<obol::BattleManager> first(obol::BattleManager::instance());
    // Pushed directly instead of through Start, so the running battle's screens are not cleared
    // first and the mode and fighters carry over.
    ASSERT_NE(Push<PreBattleMenu>(PreBattleMenu::kIdentifier), nullptr);
    ASSERT_GE(FramesToBattle(), 0);
    // The reference turns false once the old manager is destroyed, which shows that the battle was
    // replaced and not reused.
    EXPECT_FALSE(first);
    EXPECT_TRUE(obol::BattleManager::IsInstanceValid());
    int battles = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        battles += engine::SceneManager::GetSceneAt(i)->buildIndex() == 1;
    EXPECT_EQ(battles, 1);
}

// Closed at any point before the hand-over (the load queued, its template read, the scene
// arrived and the second not yet over), the VS screen leaves no battle in any frame after, not
// even one still loading; a battle started at once is then the only one.
TEST_F(PreBattleTest, ClosedBeforeTheHandOverLeavesNoBattle) {
    auto battleScenes = [] {  // loading or loaded
        int n = 0;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            n += engine::SceneManager::GetSceneAt(i)->buildIndex() == PreBattleMenu::kBattleScene;
        return n;
    };
    auto managers = [] { return engine::GameObject::FindObjectsOfType<obol::BattleManager>(true).size(); };
    // The last value, 20 frames or 0.44 s, is still well inside the one-second minimum.
    for (int frames : {0, 1, 2, 20}) {
        SCOPED_TRACE(frames);
        PreBattleMenu* m = Start(GameMode::VERSUS, kOwned, 2);
        ASSERT_NE(m, nullptr);
        h.Step(frames);
        m->Pop();
        h.Step();  // a scene that has arrived goes at the next scene step
        // 80 frames are 1.78 s, past the moment the closed screen would have handed over, so a
        // late arrival would be seen.
        for (int i = 0; i < 80; ++i) {
            ASSERT_EQ(battleScenes(), 0) << "frame " << i;
            ASSERT_EQ(managers(), 0u) << "frame " << i;
            h.Step();
        }
        EXPECT_FALSE(Shown("BattleMenu"));
    }
    for (int frames : {0, 1, 2}) {
        SCOPED_TRACE(frames);
        PreBattleMenu* m = Start(GameMode::VERSUS, kOwned, 2);
        ASSERT_NE(m, nullptr);
        h.Step(frames);
        // Closed and started again without a frame in between, so the old load may still be under
        // way when the new one is requested.
        m->Pop();
        h.log().Clear();
        ASSERT_NE(Start(GameMode::VERSUS, kOwned, 3), nullptr);
        // Keeps the highest number of managers seen in any frame, which also catches a second one
        // that lives only briefly.
        size_t most = 0;
        int frame = 0;
        // The same wait as FramesToBattle, written out so that the managers can be counted after
        // every step.
        for (; frame < 200 && !(Shown("BattleMenu") && !Shown(PreBattleMenu::kIdentifier)); ++frame) {
            h.Step();
            most = std::max(most, managers());
        }
        ASSERT_LT(frame, 200) << "the new battle never started";
        EXPECT_EQ(most, 1u);
        EXPECT_EQ(battleScenes(), 1);
        EXPECT_EQ(h.log().Count("second BattleManager"), 0);
        LeaveBattle();
    }
}

TEST_F(PreBattleTest, NoCandidateOpponentReturnsToTheSelection) {
    const std::vector<int> roster = obol::ConfigDataManager::availableFighters;
    // The player's own fighter is the whole roster, so nobody is left to draw.
    obol::ConfigDataManager::availableFighters = {kOwned};
    const int matches = gd.GetMatchCount();
    h.log().Clear();
    ASSERT_NE(Start(GameMode::VERSUS, kOwned, -1), nullptr);
    h.Step(2);
    // The roster is shared by the whole process, so it is put back before the checks.
    obol::ConfigDataManager::availableFighters = roster;
    EXPECT_EQ(h.log().Count("[PreBattleMenu] no fighter left to be the opponent"), 1);
    EXPECT_FALSE(Shown(PreBattleMenu::kIdentifier));
    EXPECT_TRUE(Shown("ChooseFighter"));
    // A failed draw leaves the slot empty and counts no match, so a new try begins from the same
    // state.
    EXPECT_EQ(GameManager::P2FighterID[0], -1);
    EXPECT_EQ(gd.GetMatchCount(), matches);
    // 60 frames are 1.33 s, longer than the one-second minimum, so a battle that was queued after
    // all would have shown itself.
    h.Step(60);
    EXPECT_FALSE(engine::SceneManager::GetSceneByBuildIndex(1)) << "no battle was loaded";
    EXPECT_FALSE(Shown("BattleMenu"));
}

}  // namespace
