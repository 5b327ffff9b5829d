// The saved "dailytask" record: its JSON form and how a stored text is read.
#include <gtest/gtest.h>

#include "game/daily/DailyTaskSaveData.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// The comparison is made on the dumped text, so a renamed or reordered member fails as well as a
// wrong value. The map {1: 3, 2: 0} is written as _keys [1,2] beside _values [3,0].
TEST(DailyTaskRecord, WritesItsMembersInOrderWithDictionariesAsKeyAndValueLists) {
    DailyTaskSaveData d;
    d.CurrentDay = 200;
    d.DailyMissionProgress = {{1, 3}, {2, 0}};
    d.DailyMissionClaimed = {{1, true}, {2, false}};
    d.FreeTryUsed = 1;
    d.DailyRewardDayChecked = 199;
    d.DailyRewardClaimedTime = 4;
    EXPECT_EQ(d.ToJson().dump(),
              R"({"SAVE_VERSION":1,"CurrentDay":200,"DailyMissionProgress":{"_keys":[1,2],"_values":[3,0]},)"
              R"("DailyMissionClaimed":{"_keys":[1,2],"_values":[true,false]},"FreeTryUsed":1,)"
              R"("DailyRewardDayChecked":199,"DailyRewardClaimedTime":4})");
    // Reading the written text back and writing it again must give equal JSON.
    auto back = DailyTaskSaveData::FromJson(d.ToJson().dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), d.ToJson());
}

// A partial record is accepted: FreeTryUsed takes its stored 2, both day members stay at -1 and
// the maps stay empty.
TEST(DailyTaskRecord, AbsentMembersKeepFreshValues) {
    auto back = DailyTaskSaveData::FromJson(R"({"SAVE_VERSION":1,"FreeTryUsed":2})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CurrentDay, -1);
    EXPECT_TRUE(back->DailyMissionProgress.empty());
    EXPECT_TRUE(back->DailyMissionClaimed.empty());
    EXPECT_EQ(back->FreeTryUsed, 2);
    EXPECT_EQ(back->DailyRewardDayChecked, -1);
    EXPECT_EQ(back->DailyRewardClaimedTime, 0);
}

// Index 0 gives 1 the value 5, then index 2 overwrites it with 7. Lists of unequal length are no
// damage; the surplus key is dropped.
TEST(DailyTaskRecord, DictionaryPairsAreFormedByIndex) {
    auto back = DailyTaskSaveData::FromJson(
        R"({"DailyMissionProgress":{"_keys":[1,2,1,3],"_values":[5,6,7]}})");
    ASSERT_TRUE(back);
    std::map<int, int> expect{{1, 7}, {2, 6}};  // 1 keeps its last value, 3 has none
    EXPECT_EQ(back->DailyMissionProgress, expect);
}

// One member of the wrong type refuses the whole record. That covers 1.5 for an integer, the
// number 1 for a bool and a dictionary without its _values list.
TEST(DailyTaskRecord, DamagedRecordsAreRefusedWithALogLine) {
    const char* cases[] = {
        "nonsense",
        "42",
        R"({"CurrentDay":"monday"})",
        R"({"FreeTryUsed":1.5})",
        R"({"DailyMissionProgress":[1,2]})",
        R"({"DailyMissionProgress":{"_keys":["a"],"_values":[1]}})",
        R"({"DailyMissionClaimed":{"_keys":[1],"_values":[1]}})",
        R"({"DailyMissionClaimed":{"_keys":[1]}})",
    };
    for (const char* text : cases) {
        // A new capture for each text keeps the count of 1 to that text alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(DailyTaskSaveData::FromJson(text)) << text;
        EXPECT_EQ(log.Count("[DailyTaskManager] stored daily tasks are unusable"), 1) << text;
    }
}

}  // namespace
