// DailyTaskManager: mission progress and claims, the daily reset on the server day, free trials
// and the stored record.
#include "framework/Utility.h"
#include "services/GameRemoteConfig.h"
#include "tests/game/dailytask_fixture.h"

using namespace obol;
using namespace dailytest;

namespace {

using DailyMissions = DailyTaskTest;

TEST_F(DailyMissions, ProgressRaisesTheEventOnlyWhileTheMissionIsClaimable) {
    // 9 of 10 changes the record, so it has to be saved, but there is nothing to claim yet and
    // listeners are not called.
    dt().UpdateMissionProgress(1, 9);
    EXPECT_EQ(missionEvents, 0);
    EXPECT_TRUE(dt().GetDataChanged());
    dt().UpdateMissionProgress(1, 1);  // 10 of 10
    EXPECT_EQ(missionEvents, 1);
    dt().UpdateMissionProgress(1, 1);  // still claimable
    EXPECT_EQ(missionEvents, 2);
    ASSERT_TRUE(dt().ClaimMisson(1));
    // The claim raises the event itself, so the count starts again from zero.
    missionEvents = 0;
    dt().UpdateMissionProgress(1, 1);
    EXPECT_EQ(missionEvents, 0);
    // 9 + 1 + 1 before the claim and 1 after it.
    EXPECT_EQ(dt().GetMissionProgress(1), 12);  // counts on past the target and the claim
}

TEST_F(DailyMissions, ClaimGrantsTheRewardTimesTheMultiplierOnce) {
    const struct {
        int multiplier, obols;
    } cases[] = {{1, 100}, {2, 200}, {0, 100}};
    // A multiplier of 0 pays like 1, so a claim never uses up the mission for nothing.
    for (const auto& c : cases) {
        // This clears progress and claims but not the currency, which is kept in the game data, so
        // the balance is read afresh on each pass.
        Load("");
        int before = gd.GetSoftCurrency();
        dt().UpdateMissionProgress(1, 10);
        missionEvents = 0;
        EXPECT_TRUE(dt().ClaimMisson(1, c.multiplier)) << c.multiplier;
        EXPECT_EQ(gd.GetSoftCurrency(), before + c.obols) << c.multiplier;
        EXPECT_TRUE(dt().IsMissionClaimed(1));
        EXPECT_FALSE(dt().CanClaimMission(1));
        // A successful claim adds one to the mission that counts claims. The refused second claim
        // below must not add another.
        EXPECT_EQ(dt().GetMissionProgress(DailyTaskManager::CLAIM_MISSION_ID), 1);
        EXPECT_GE(missionEvents, 1);
        ASSERT_EQ(Sent("DAILYTASK").size(), 1u);
        EXPECT_EQ(Sent("DAILYTASK")[0].at("id"), AnalyticsValue(int32_t{1}));

        EXPECT_FALSE(dt().ClaimMisson(1, c.multiplier));  // the second claim
        EXPECT_EQ(gd.GetSoftCurrency(), before + c.obols);
        EXPECT_EQ(Sent("DAILYTASK").size(), 1u);
        EXPECT_EQ(dt().GetMissionProgress(DailyTaskManager::CLAIM_MISSION_ID), 1);
    }
}

TEST_F(DailyMissions, AFighterRewardIsNeverMultipliedAndClaimedOnce) {
    // The reward amount of a fighter is his id, so multiplying it would unlock fighter 10 instead
    // of fighter 5.
    dt().UpdateMissionProgress(2, 1);
    EXPECT_TRUE(dt().ClaimMisson(2, 2));
    EXPECT_TRUE(gd.IsUnlockedFighter(5));
    EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 5}));  // not fighter 5 x 2
    EXPECT_FALSE(dt().ClaimMisson(2, 2));
    EXPECT_EQ(Sent("DAILYTASK").size(), 1u);
}

TEST_F(DailyMissions, UnfinishedMissionsCannotBeClaimed) {
    // One of two steps done. The refused claim must leave the diamonds, the claimed mark and the
    // analytics as they were.
    dt().UpdateMissionProgress(6, 1);
    int diamonds = gd.GetHardCurrency();
    EXPECT_FALSE(dt().CanClaimMission(6));
    EXPECT_FALSE(dt().ClaimMisson(6, 2));
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_FALSE(dt().IsMissionClaimed(6));
    EXPECT_TRUE(Sent("DAILYTASK").empty());
}

TEST_F(DailyMissions, ClaimsCountTowardTheClaimMission) {
    // Missions 6, 2 and 1 are all finished before any is claimed, so what completes mission 5,
    // with its target of 3, is the three claims and not the progress.
    dt().UpdateMissionProgress(6, 2);
    dt().UpdateMissionProgress(2, 1);
    dt().UpdateMissionProgress(1, 10);
    dt().ClaimMisson(6);
    dt().ClaimMisson(2);
    // Read after mission 6 has paid its diamonds, and mission 1 pays OBOL, so the difference comes
    // from mission 5 alone: 2 x 2 = 4.
    int diamonds = gd.GetHardCurrency();
    dt().ClaimMisson(1);  // the third claim completes mission 5
    EXPECT_TRUE(dt().CanClaimMission(5));
    EXPECT_TRUE(dt().ClaimMisson(5, 2));
    EXPECT_EQ(gd.GetHardCurrency(), diamonds + 4);
    EXPECT_EQ(dt().GetMissionProgress(5), 4);  // its own claim counts too
}

TEST_F(DailyMissions, AnUnknownIdIsLoggedAndChangesNothing) {
    // The whole record is compared afterwards, so an entry created for id 99 by a mere lookup
    // would be noticed.
    auto before = dt().GetData();
    testsupport::LogCapture log;
    dt().UpdateMissionProgress(99, 3);
    EXPECT_FALSE(dt().CanClaimMission(99));
    EXPECT_FALSE(dt().IsMissionClaimed(99));
    EXPECT_FALSE(dt().ClaimMisson(99));
    // One line from each of the four calls.
    EXPECT_EQ(log.Count(DailyTaskManager::INVALID_MISSION_MESSAGE), 4);
    EXPECT_EQ(dt().GetData(), before);
    EXPECT_FALSE(dt().GetDataChanged());
    EXPECT_EQ(missionEvents, 0);
}

TEST_F(DailyMissions, NothingResetsBeforeTheServerAnswers) {
    dt().UpdateMissionProgress(1, 4);
    dt().UseFreeTry();
    dt().CheckReset();
    // -1 means that no server day has been seen yet. While that is so, CheckReset keeps the
    // progress and the used trials instead of guessing a day.
    EXPECT_EQ(dt().Record().CurrentDay, -1);
    EXPECT_EQ(dt().GetMissionProgress(1), 4);
    EXPECT_EQ(dt().Record().FreeTryUsed, 1);
}

TEST_F(DailyMissions, ANewServerDayResetsMissionsAndTrialsDroppingOldIds) {
    // Stored on day 99: progress for mission 1 and for a mission the table no longer has.
    DailyTaskSaveData stored;
    stored.CurrentDay = 99;
    // Loading adds the table's missing ids with zero progress and unclaimed, but keeps id 77. The
    // reset then rebuilds both maps from the table, which is where 77 disappears.
    stored.DailyMissionProgress = {{1, 5}, {77, 3}};
    stored.DailyMissionClaimed = {{1, true}, {77, true}};
    stored.FreeTryUsed = 1;
    // The table gained missions 2, 5 and 6 since: they start from nothing at load.
    Load(stored.ToJson().dump());
    EXPECT_EQ(dt().GetMissionProgress(2), 0);
    EXPECT_FALSE(dt().IsMissionClaimed(6));
    EXPECT_EQ(dt().Record().DailyMissionProgress.at(77), 3);  // kept until the day changes

    GoToServerDay(99);  // the same day: nothing
    EXPECT_EQ(dt().GetMissionProgress(1), 5);
    EXPECT_EQ(missionEvents, 0);

    GoToServerDay(100);
    EXPECT_EQ(dt().Record().CurrentDay, 100);
    EXPECT_EQ(dt().Record().FreeTryUsed, 0);
    std::map<int, int> zero{{1, 0}, {2, 0}, {5, 0}, {6, 0}};
    std::map<int, bool> open{{1, false}, {2, false}, {5, false}, {6, false}};
    EXPECT_EQ(dt().Record().DailyMissionProgress, zero);
    EXPECT_EQ(dt().Record().DailyMissionClaimed, open);
    // The whole reset raises the event once, not once per mission.
    EXPECT_EQ(missionEvents, 1);
    EXPECT_TRUE(dt().GetDataChanged());

    // Only the day is compared, so a later hour of day 100 leaves the new progress in place.
    serverNow = ServerDay(100, 23);  // later the same day
    dt().UpdateMissionProgress(1, 2);
    dt().CheckReset();
    EXPECT_EQ(dt().GetMissionProgress(1), 2);
    // The reset asks whether the day differs, not whether it is the next one.
    GoToServerDay(140);  // any other day, however far
    EXPECT_EQ(dt().GetMissionProgress(1), 0);
}

TEST_F(DailyMissions, TheResetRoutineWaitsForServerTimeThenChecksEveryMinute) {
    dt().UpdateMissionProgress(1, 4);
    // This test never calls CheckReset itself; the routine that runs with the steps has to do it.
    h.Step(5);
    EXPECT_EQ(dt().Record().CurrentDay, -1);
    serverKnown = true;
    serverNow = ServerDay(100);
    h.Step(2);
    EXPECT_EQ(dt().Record().CurrentDay, 100);  // the first reset happens at once
    // Going from -1 to 100 counts as a change of day, so progress made before the server answered
    // is dropped.
    EXPECT_EQ(dt().GetMissionProgress(1), 0);

    dt().UpdateMissionProgress(1, 4);
    serverNow = ServerDay(101);
    // The step limit leaves room for the routine's wait between two checks, and the loop ends as
    // soon as the new day is stored.
    ASSERT_TRUE(h.StepUntil([&] { return dt().Record().CurrentDay == 101; }, 61 * 45));
    EXPECT_EQ(dt().GetMissionProgress(1), 0);
}

TEST_F(DailyMissions, FreeTrialsFollowTheRemoteDailyLimit) {
    auto& remote = testsupport::Place<GameRemoteConfig>();  // the start scene's remote configuration
    // A trial is free while the number used is below the limit. After one use, a limit of 1
    // refuses, 2 allows and 0 refuses, so a changed limit takes effect without a reset.
    remote.MaxTrialPerDay = 1;
    EXPECT_TRUE(dt().CanFreeTry());
    dt().UseFreeTry();
    EXPECT_TRUE(dt().GetDataChanged());
    EXPECT_FALSE(dt().CanFreeTry());
    remote.MaxTrialPerDay = 2;
    EXPECT_TRUE(dt().CanFreeTry());
    remote.MaxTrialPerDay = 0;
    EXPECT_FALSE(dt().CanFreeTry());
    // 1 << 40 has its low 32 bits all zero, so cutting it to 32 bits would turn a huge limit into
    // 0 and refuse the trial.
    remote.MaxTrialPerDay = int64_t{1} << 40;  // compared as 64-bit numbers
    EXPECT_TRUE(dt().CanFreeTry());

    remote.MaxTrialPerDay = 1;
    GoToServerDay(100);
    EXPECT_TRUE(dt().CanFreeTry());  // a new server day renews the trials
}

TEST_F(DailyMissions, NextResetIsTheNextDeviceMidnight) {
    Corvid::Utility::SetClockForTests([] { return Corvid::DateTime::FromYmd(2026, 12, 27, 13, 0, 30); });
    // From 13:00:30 to midnight is 11 hours less 30 seconds, 39600 - 30 = 39570. The device clock
    // decides here, although the reset itself follows the server day.
    EXPECT_DOUBLE_EQ(dt().NextResetRemainSeconds(), 11 * 3600 - 30);
    // The replacement clock is global, so it is removed before other tests run.
    Corvid::Utility::SetClockForTests(nullptr);
}

TEST_F(DailyMissions, TheRecordSurvivesASaveAndLoad) {
    GoToServerDay(100);
    dt().UpdateMissionProgress(1, 10);
    dt().ClaimMisson(1);
    dt().UseFreeTry();
    std::string stored = dt().GetData().dump();
    // Emptied first, to show that the values checked below come from the stored text and not from
    // what was still in memory.
    Load("");
    EXPECT_EQ(dt().GetMissionProgress(1), 0);
    // Called directly because the fixture's Load would clear the changed flag. SetData leaves that
    // flag set, as the last check shows.
    dt().SetData(stored);  // the same server day: no reset
    EXPECT_EQ(dt().GetData().dump(), stored);
    EXPECT_TRUE(dt().GetDataChanged());
}

TEST_F(DailyMissions, AnUnusableRecordStartsAfreshWithALogLine) {
    testsupport::LogCapture log;
    // Text stands where a number belongs. The record is then dropped as a whole, and the four
    // missions of the table start from nothing with no server day known.
    Load(R"({"SAVE_VERSION":1,"CurrentDay":"x"})");
    EXPECT_EQ(log.Count("[DailyTaskManager] stored daily tasks are unusable"), 1);
    EXPECT_EQ(dt().Record().CurrentDay, -1);
    EXPECT_EQ(dt().Record().DailyMissionProgress.size(), 4u);
}

}  // namespace
