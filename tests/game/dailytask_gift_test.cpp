// DailyTaskManager: the daily gift calendar, one gift per server day.
#include "tests/game/dailytask_fixture.h"

using namespace obol;
using namespace dailytest;

namespace {

using DailyGift = DailyTaskTest;

// The fixture starts with the server day unknown and an empty record. The calendar can be read in
// that state, but no gift is open, so a claim must leave currency, record, events and changed flag
// alone.
TEST_F(DailyGift, NoGiftBeforeTheServerAnswers) {
    // A fresh install with the time services unreachable.
    EXPECT_FALSE(dt().HasDailyReward());
    ASSERT_TRUE(dt().GetCurrentDailyReward());  // the calendar itself is there
    int obols = gd.GetSoftCurrency();
    dt().ClaimDailyReward();
    EXPECT_EQ(gd.GetSoftCurrency(), obols);
    EXPECT_EQ(dt().GetDailyRewardClaimedTime(), 0);
    EXPECT_TRUE(Sent("DAILYREWARD").empty());
    EXPECT_EQ(giftEvents, 0);
    EXPECT_FALSE(dt().GetDataChanged());
}

// The first gift is 100 OBOL, so a multiplier of 2 pays 200.
TEST_F(DailyGift, OneGiftPerServerDayWithTheMultiplier) {
    GoToServerDay(100);
    ASSERT_TRUE(dt().HasDailyReward());
    int obols = gd.GetSoftCurrency();
    dt().ClaimDailyReward(2);
    EXPECT_EQ(gd.GetSoftCurrency(), obols + 200);
    EXPECT_EQ(dt().GetDailyRewardClaimedTime(), 1);
    // The claim stores the server day, and that closes the gift until the day changes. The
    // analytics event carries the gift's position from before the claim, 0, while the claimed
    // count has already moved on to 1.
    EXPECT_EQ(dt().Record().DailyRewardDayChecked, 100);
    EXPECT_EQ(giftEvents, 1);
    ASSERT_EQ(Sent("DAILYREWARD").size(), 1u);
    EXPECT_EQ(Sent("DAILYREWARD")[0].at("day"), AnalyticsValue(int32_t{0}));

    // A second claim the same server day grants nothing and keeps the next day's gift.
    EXPECT_FALSE(dt().HasDailyReward());
    // The next gift in line is fighter 5, or 7 diamonds for a player who owns him. Both are
    // checked, so a second claim that paid out early would show up either way.
    int diamonds = gd.GetHardCurrency();
    dt().ClaimDailyReward(2);
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_FALSE(gd.IsUnlockedFighter(5));
    EXPECT_EQ(dt().GetDailyRewardClaimedTime(), 1);
    EXPECT_EQ(Sent("DAILYREWARD").size(), 1u);
}

TEST_F(DailyGift, AFighterGiftIsNotMultipliedAndAnOwnedOneGivesTheAlternative) {
    struct Case {
        bool owned;
        int expectDiamonds;
    };
    // Without the fighter the gift is fighter 5 himself, and the multiplier of 2 is ignored. With
    // him owned, the alternative at the same position is given and is multiplied: 7 x 2 = 14
    // diamonds.
    for (Case c : {Case{false, 0}, Case{true, 14}}) {
        // Unlocked fighters live in the game data and the claimed count in the daily record, so
        // both are cleared for each pass.
        gd.SetData("");
        Load("");
        if (c.owned) gd.UnlockFighter(5, FighterUnlockReason::CHEAT, "test");
        GoToServerDay(100);
        // The fighter is the second gift, so the first must be claimed and the server day moved on
        // before he is offered.
        dt().ClaimDailyReward();  // day 0
        GoToServerDay(101);
        ASSERT_TRUE(dt().HasDailyReward());
        auto gift = dt().GetCurrentDailyReward();
        ASSERT_TRUE(gift);
        EXPECT_EQ(*gift, c.owned ? RewardData(RewardType::DIAMOND, 7) : RewardData(RewardType::CHARACTER, 5));
        int diamonds = gd.GetHardCurrency();
        dt().ClaimDailyReward(2);
        EXPECT_TRUE(gd.IsUnlockedFighter(5));
        EXPECT_EQ(gd.GetHardCurrency(), diamonds + c.expectDiamonds) << c.owned;
        EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 5}));  // never fighter 10
        ASSERT_EQ(Sent("DAILYREWARD").size(), 2u);
        EXPECT_EQ(Sent("DAILYREWARD")[1].at("day"), AnalyticsValue(int32_t{1}));
    }
}

TEST_F(DailyGift, ASkippedDayIsNotLostAndTheCalendarEnds) {
    GoToServerDay(100);
    dt().ClaimDailyReward();
    GoToServerDay(105);  // days 101..104 were skipped
    ASSERT_TRUE(dt().GetCurrentDailyReward());
    // The position in the calendar is the number of gifts claimed, not the days gone by: one claim
    // so far means position 1, even on day 105.
    EXPECT_EQ(dt().GetCurrentDailyReward()->Type(), RewardType::CHARACTER);  // day 1, not day 5
    dt().ClaimDailyReward();
    GoToServerDay(106);
    dt().ClaimDailyReward();
    EXPECT_EQ(dt().GetDailyRewardClaimedTime(), 3);

    // Three claims on a calendar of three gifts leave no position 3 to read, so nothing is offered
    // any more.
    GoToServerDay(107);  // every gift day claimed
    EXPECT_FALSE(dt().HasDailyReward());
    EXPECT_FALSE(dt().GetCurrentDailyReward());
    // Taken after the move to day 107, because the reset itself writes the new day into the
    // record.
    auto before = dt().GetData();
    dt().ClaimDailyReward();
    EXPECT_EQ(dt().GetData(), before);
    EXPECT_EQ(Sent("DAILYREWARD").size(), 3u);
}

TEST_F(DailyGift, AStoredUnclaimedDayStaysOpenWithoutTheServer) {
    // Reset on day 100 after the gift of day 99: today's gift was not taken yet.
    DailyTaskSaveData stored;
    // The stored day, 100, differs from the day of the last gift, 99, so today's gift is open
    // without asking the server. One gift claimed so far makes the next one position 1, fighter 5.
    stored.CurrentDay = 100;
    stored.DailyRewardDayChecked = 99;
    stored.DailyRewardClaimedTime = 1;
    Load(stored.ToJson().dump());
    EXPECT_TRUE(dt().HasDailyReward());
    dt().ClaimDailyReward();
    EXPECT_TRUE(gd.IsUnlockedFighter(5));
    EXPECT_FALSE(dt().HasDailyReward());
}

TEST_F(DailyGift, NoCalendarMeansNoGift) {
    // With no calendar set, the check, the lookup and the claim must each cope with null, even
    // though the server day is known.
    GlobalInfo::I()._ConfigDailyReward.reset();
    GoToServerDay(100);
    EXPECT_FALSE(dt().HasDailyReward());
    EXPECT_FALSE(dt().GetCurrentDailyReward());
    dt().ClaimDailyReward();
    EXPECT_EQ(dt().GetDailyRewardClaimedTime(), 0);
}

}  // namespace
