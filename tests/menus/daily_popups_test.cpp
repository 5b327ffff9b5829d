// The daily missions list and the daily gift calendar on the real game, with the fake ad network.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "menus/AdsMessagePopup.h"
#include "menus/DailyGiftPopup.h"
#include "menus/DailyTaskPopup.h"
#include "tests/menus/MenuFixture.h"

using namespace obol;
using menutest::MenuTest;

namespace {

// Runs the daily missions list and the daily gift calendar against the shared DailyTaskManager,
// with a server clock held by the fixture. Mission tests set progress first, then open the popup
// and claim through its row buttons, with or without the offer to double the reward by watching a
// video. Gift tests claim once per server day and call NextServerDay to make the next gift
// available. Since the manager outlives a single test, SetUp installs the clock, lets the manager
// check for a new day and then resets the missions, in that order.
struct DailyPopups : MenuTest {
    bool serverKnown = true;
    Corvid::DateTime serverNow = Corvid::DateTime::FromYmd(2026, 4, 10, 12);
    DailyTaskManager& dt() { return DailyTaskManager::I(); }
    void SetUp() override {
        MenuTest::SetUp();
        // The first callback says whether server time is known and the second gives that time.
        // Both read fixture fields, so changing `serverNow` is enough to move the day.
        DailyTaskManager::SetClock({[this] { return serverKnown; }, [this] { return serverNow; }});
        dt().CheckReset();
        dt().ResetDailyMission();
    }
    // Changing the time alone is not enough: CheckReset is what makes the manager notice the new
    // day, so the two steps belong together.
    void NextServerDay() {
        serverNow = serverNow.AddDays(1);
        dt().CheckReset();
    }
    // Takes a zero-based row index, while the manager's calls take mission ids: row 0 here is
    // mission 1. An index outside the table throws because of `at`.
    static const ConfigDailyMissionRecord& Mission(size_t i) {
        return ConfigDataManager::configDailyMission->records.at(i);
    }
    DailyTaskPopup* OpenMissions() {
        ClearScreens();
        return Push<DailyTaskPopup>(ScreenIds::UIPopupDailyTask);
    }
    // Declaring any Visible in this struct hides the inherited one, so the component version is
    // forwarded here to sit beside the game object overload.
    static bool Visible(const engine::Component* c) { return MenuTest::Visible(c); }
    static bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static AdsMessagePopup* Offer() {
        return dynamic_cast<AdsMessagePopup*>(
            Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupAdsMessage));
    }
    /// Closes the reward popup a grant opened, so the next press reaches the popup under test.
    static void CloseRewardPopup() {
        if (auto* r = Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward)) r->Pop();
    }
};

TEST_F(DailyPopups, MissionRowsShowProgressClampedAndAFullBarForAZeroTarget) {
    // Mission 1 (target 3) at 7, mission 2 at 1 of 2; a row whose goal is 0 shows a full bar.
    dt().UpdateMissionProgress(1, 7);
    dt().UpdateMissionProgress(2, 1);
    // The configuration table is shared, so the old target is saved and written back at the end of
    // the test. The edit comes before the popup opens, so the rows are built from the zero target.
    auto& table = const_cast<ConfigDailyMission&>(*ConfigDataManager::configDailyMission);
    int savedTarget = table.records[2].target;
    table.records[2].target = 0;
    DailyTaskPopup* p = OpenMissions();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Rows().size(), table.records.size());
    struct Case {
        size_t row;
        std::string text;
        float fill;
        bool claimable;
    };
    // Progress 7 of 3 is clamped to 3/3 and a full bar, and 1 of 2 fills 0.5. For a target of 0
    // the plain ratio would be 0/0, so a full, claimable bar is expected instead. The last row has
    // no progress.
    for (Case c : {Case{0, "3/3", 1.0f, true}, Case{1, "1/2", 0.5f, false}, Case{2, "0/0", 1.0f, true},
                   Case{3, "0/3", 0.0f, false}}) {
        DailyTaskPopup_Item* row = p->Rows()[c.row];
        EXPECT_EQ(row->TaskDescription->text, Mission(c.row).desciption);
        EXPECT_EQ(row->ProgressText->text, c.text) << c.row;
        EXPECT_FLOAT_EQ(row->ProgressBar->fillAmount(), c.fill) << c.row;
        EXPECT_EQ(row->ClaimButton->interactable, c.claimable) << c.row;
        EXPECT_EQ(row->PriceText->text, std::to_string(Mission(c.row).reward_info.CurrentAmount()));
        EXPECT_TRUE(Visible(row->UnClaimObject.get()));
        EXPECT_FALSE(Visible(row->ClaimedText.get()));
    }
    table.records[2].target = savedTarget;
    // Nothing has been claimed yet, even though two rows could be, so the refresh button stays
    // hidden.
    EXPECT_FALSE(Visible(p->RefreshTasks.get()));
}

TEST_F(DailyPopups, MissionClaimPlainDoubledAndWithoutAVideo) {
    dt().UpdateMissionProgress(1, 3);
    dt().UpdateMissionProgress(2, 2);
    DailyTaskPopup* p = OpenMissions();
    ASSERT_NE(p, nullptr);
    const int r1 = Mission(0).reward_info.CurrentAmount(), r2 = Mission(1).reward_info.CurrentAmount();

    // No video: the plain reward at once, no offer; the row turns claimed, mission 5 counts it.
    VideoReady(false);
    int obols = gd.GetSoftCurrency();
    Sounds();
    EXPECT_TRUE(p->Rows()[0]->ClaimButton->Press());
    // Just the first sound is compared, since the grant that follows the press may add others.
    EXPECT_EQ(Sounds().front(), "choose");
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(gd.GetSoftCurrency(), obols + r1);
    EXPECT_TRUE(Visible(p->Rows()[0]->ClaimedText.get()));
    EXPECT_FALSE(Visible(p->Rows()[0]->UnClaimObject.get()));
    // Claiming a mission is itself progress for another mission, so one claim moves that one from
    // 0 to 1.
    EXPECT_EQ(dt().GetMissionProgress(DailyTaskManager::CLAIM_MISSION_ID), 1);
    CloseRewardPopup();

    // With a video: the x2 offer; an earned video pays double.
    VideoReady(true);
    // Read again because the first claim has already changed the balance.
    obols = gd.GetSoftCurrency();
    EXPECT_TRUE(p->Rows()[1]->ClaimButton->Press());
    ASSERT_NE(Offer(), nullptr);
    EXPECT_TRUE(Offer()->rewardRowShown());
    Offer()->ButtonYes->Press();
    FinishVideo(true);
    // The earned video pays the doubled amount in total, not the plain reward plus a doubled one.
    EXPECT_EQ(gd.GetSoftCurrency(), obols + 2 * r2);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), std::string("x2_OBOL"));
    EXPECT_TRUE(dt().IsMissionClaimed(2));
}

TEST_F(DailyPopups, MissionDoubleOfferNoAndUnearnedVideoPayOnceAndANoVideoYesKeepsItClaimable) {
    struct Case {
        int choice;  // 0 No on the offer, 1 Yes with an unearned video, 2 Yes with no video left
        int multiplier;
    };
    // The multiplier is how many times the reward is paid. Declining and closing the video early
    // both still pay once; accepting when no video is left pays nothing, so the mission must
    // remain claimable.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        // The first two rounds claim mission 1, so each round starts by making it unclaimed and
        // giving it its progress again.
        dt().ResetDailyMission();
        dt().UpdateMissionProgress(1, 3);
        DailyTaskPopup* p = OpenMissions();
        VideoReady(true);
        int obols = gd.GetSoftCurrency();
        p->Rows()[0]->ClaimButton->Press();
        ASSERT_NE(Offer(), nullptr);
        if (c.choice == 0) {
            Offer()->HandleSafeChoice();
        } else {
            // Availability is taken away after the offer has opened. Taken away before the claim,
            // the plain reward would be paid at once and there would be no offer to accept.
            if (c.choice == 2) VideoReady(false);
            Offer()->ButtonYes->Press();
            if (c.choice == 1) FinishVideo(false);
        }
        EXPECT_EQ(gd.GetSoftCurrency(), obols + c.multiplier * Mission(0).reward_info.CurrentAmount())
            << c.choice;
        // Claimed and paid must go together: a claimed row without payment would lose the reward,
        // and a paid row left unclaimed could be paid twice.
        EXPECT_EQ(dt().IsMissionClaimed(1), c.multiplier > 0) << c.choice;
        EXPECT_EQ(NoRewardAdsShown(), c.choice == 2);
        ClearScreens();
    }
}

TEST_F(DailyPopups, RefreshShowsOnlyWhenAllAreClaimedAndAVideoResetsEveryRow) {
    DailyTaskPopup* p = OpenMissions();
    // With no video available each claim below pays at once, without an offer in between that
    // would need an answer.
    VideoReady(false);
    for (size_t i = 0; i < p->Rows().size(); ++i) {
        EXPECT_FALSE(Visible(p->RefreshTasks.get())) << i;
        // 100 is meant to exceed any target in the table, relying on the clamping of progress. The
        // id comes from the record, so the loop does not depend on how ids are numbered.
        dt().UpdateMissionProgress(Mission(i).id, 100);
        EXPECT_TRUE(p->Rows()[i]->ClaimButton->Press());
        CloseRewardPopup();
    }
    EXPECT_TRUE(Visible(p->RefreshTasks.get()));
    EXPECT_FALSE(Visible(p->Rows()[0]));

    // No video: the message, nothing reset.
    EXPECT_TRUE(p->RefreshTasks->Press());
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_TRUE(dt().IsMissionClaimed(1));
    // Removes the no-video message together with the missions popup, which is why the popup is
    // opened again and `p` reassigned.
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    p = OpenMissions();
    VideoReady(true);
    EXPECT_TRUE(p->RefreshTasks->Press());
    FinishVideo(true);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), std::string("refresh_dailytask"));
    EXPECT_FALSE(Visible(p->RefreshTasks.get()));
    for (auto* row : p->Rows()) {
        EXPECT_TRUE(Visible(row));
        // `rfind` with start position 0 can match only at the beginning, so this is a starts-with
        // test. It checks for zero progress without naming each mission's target.
        EXPECT_EQ(row->ProgressText->text.rfind("0/", 0), 0u) << row->ProgressText->text;
    }

    // The back key closes like the back button, with BACK.
    Sounds();
    p->HandleSafeChoice();
    EXPECT_FALSE(Shown(ScreenIds::UIPopupDailyTask));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
}

TEST_F(DailyPopups, GiftCalendarTilesAfterThreeClaims) {
    for (int d = 0; d < 3; ++d) {
        // Also proves that each new server day brings a gift; without one, the claim below would
        // not move the calendar on.
        ASSERT_TRUE(dt().HasDailyReward()) << d;
        dt().ClaimDailyReward(1);
        NextServerDay();
    }
    ClearScreens();
    auto* p = Push<DailyGiftPopup>(ScreenIds::UIPopupDailyGift);
    ASSERT_NE(p, nullptr);
    const auto* cfg = GlobalInfo::I().GetConfigDailyReward();
    for (size_t i = 0; i < cfg->OriginReward.size(); ++i) {
        DailyGiftItem* tile = p->DailyGift[i].get();
        bool past = i < 3;
        EXPECT_EQ(Visible(tile->ClaimedFade.get()), past) << i;
        EXPECT_EQ(tile->ClaimText->text, past ? "CLAIMED" : "DAY " + std::to_string(i + 1)) << i;
        // The current day (index 3) is tested first, then the last day with its special
        // background. The remaining tiles, past and future alike, share ClaimedBackgroundSprite,
        // so the fade and the label are what tell a claimed day from a coming one.
        std::string bg = i == 3                              ? p->CurrentBackgroundSprite
                         : i + 1 == cfg->OriginReward.size() ? p->SpecialBackgroundSprite
                                                             : p->ClaimedBackgroundSprite;
        EXPECT_EQ(tile->Background->sprite, bg) << i;
        EXPECT_TRUE(tile->ClaimText->color == (i == 3 ? p->CurrentClaimTextColor : p->NormalClaimTextColor))
            << i;
    }
    ASSERT_TRUE(p->CurrentReward());
    EXPECT_EQ(*p->CurrentReward(), cfg->OriginReward[3]);
}

TEST_F(DailyPopups, GiftClaimPlainBackKeyDoubledAndUnearned) {
    struct Case {
        int how;  // 0 claim button, 1 back key, 2 earned video, 3 unearned video
        int multiplier;
    };
    // The back key pays the plain gift just as the claim button does, and a video closed early
    // still pays it once. Only the earned video doubles it.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 1}}) {
        ASSERT_TRUE(dt().HasDailyReward()) << c.how;
        // Copied before the claim, because the manager's current gift changes as the calendar
        // moves on.
        const RewardData gift = *dt().GetCurrentDailyReward();
        // The balance checks below know two wallets, obols and diamonds, and a fighter gift would
        // change neither in the way they expect.
        ASSERT_NE(gift.Type(), RewardType::CHARACTER) << "the test walks the currency days";
        ClearScreens();
        auto* p = Push<DailyGiftPopup>(ScreenIds::UIPopupDailyGift);
        EXPECT_TRUE(Visible(p->ButtonClaimAds.get()));
        int before = gift.Type() == RewardType::OBOL ? gd.GetSoftCurrency() : gd.GetHardCurrency();
        VideoReady(true);
        if (c.how == 0) p->ButtonClaim->Press();
        if (c.how == 1) p->HandleSafeChoice();
        if (c.how >= 2) {
            p->ButtonClaimAds->Press();
            // The popup has to stay open while the video plays, and closes once the video ends,
            // whether earned or not.
            EXPECT_TRUE(Shown(ScreenIds::UIPopupDailyGift));
            FinishVideo(c.how == 2);
        }
        int after = gift.Type() == RewardType::OBOL ? gd.GetSoftCurrency() : gd.GetHardCurrency();
        EXPECT_EQ(after, before + c.multiplier * gift.CurrentAmount()) << c.how;
        EXPECT_FALSE(Shown(ScreenIds::UIPopupDailyGift)) << c.how;
        EXPECT_FALSE(dt().HasDailyReward());
        // Skip the fighter day of the calendar (day 3) so every case meets a currency gift.
        NextServerDay();
        // Claims the fighter gift outside the popup and moves one day further, so the next round
        // starts on a currency gift that is still unclaimed.
        if (dt().GetCurrentDailyReward()->Type() == RewardType::CHARACTER) {
            dt().ClaimDailyReward(1);
            NextServerDay();
        }
    }
}

TEST_F(DailyPopups, GiftFighterDayHidesTheDoubleAndAnOwnedFighterShowsTheAlternative) {
    const auto* cfg = GlobalInfo::I().GetConfigDailyReward();
    // Finds the first fighter day by its type, so the test follows the configured calendar; the
    // calendar must contain such a day for the search to end.
    size_t fighterDay = 0;
    while (cfg->OriginReward[fighterDay].Type() != RewardType::CHARACTER) ++fighterDay;
    for (size_t d = 0; d < fighterDay; ++d) {
        dt().ClaimDailyReward(1);
        NextServerDay();
    }
    for (bool owned : {false, true}) {
        // The second round unlocks the very fighter on offer, using the amount field of a fighter
        // reward as the fighter's id. The order matters, as the first round needs it still locked.
        if (owned)
            gd.UnlockFighter(cfg->OriginReward[fighterDay].CurrentAmount(), FighterUnlockReason::CHEAT, "t");
        ClearScreens();
        auto* p = Push<DailyGiftPopup>(ScreenIds::UIPopupDailyGift);
        const RewardData expect = owned ? cfg->AlternativeReward[fighterDay] : cfg->OriginReward[fighterDay];
        EXPECT_EQ(*p->CurrentReward(), expect) << owned;
        // A fighter cannot be doubled, so the video button appears only when the alternative
        // reward has taken its place.
        EXPECT_EQ(Visible(p->ButtonClaimAds.get()), owned) << owned;
        EXPECT_EQ(Visible(p->DailyGift[fighterDay]->RewardTypeNode[2].get()), !owned);
    }
    // A video that ends after the gift was claimed elsewhere pays nothing more.
    ClearScreens();
    auto* p = Push<DailyGiftPopup>(ScreenIds::UIPopupDailyGift);
    VideoReady(true);
    p->ButtonClaimAds->Press();
    dt().ClaimDailyReward(1);
    // Read after the claim made elsewhere, so any later difference could come only from the video.
    // The fighter is owned by now, which is why the video button was available to press.
    int diamonds = gd.GetHardCurrency(), obols = gd.GetSoftCurrency();
    FinishVideo(true);
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_EQ(gd.GetSoftCurrency(), obols);
}

}  // namespace
