/*
 * Checks the story mode map: how saved progress and mission ranks turn into node icons, stars,
 * path dots and map images, and what pressing a node does. Progress is the number of cleared
 * missions, so it is also the index of the next playable one. Tests write it to the save data
 * first and then open the menu, which draws from it on each push. A node press stores the choice
 * in the static CurrentMission and opens the mission popup, from which Next leads to the fighter
 * selection. One extra node after the last mission stands for content to come and has no mission
 * data.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalInfo.h"
#include "menus/AdsMessagePopup.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMenu.h"
#include "menus/StoryModeMissionItem.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using Corvid::CanvasManager;
using obol::StoryModeMenu;
using obol::StoryModeMissionItem;

namespace {

struct StoryMapTest : MenuTest {
    const std::vector<obol::StoryModeMission>& Missions() {
        return obol::GlobalInfo::I().GetConfigStoryMode()->Data;
    }
    // Clearing the screens first makes every call a new push, so the map is redrawn from the
    // progress saved by then. Set progress and ranks before calling this.
    StoryModeMenu* Open() {
        ClearScreens();
        return Push<StoryModeMenu>("StoryModeMenu");
    }
    static const std::string& Icon(StoryModeMissionItem* n) { return n->MapIcon->sprite; }
    static const std::string& Sheet(int i) {
        return obol::GlobalInfo::I().MissionIconSprites[static_cast<size_t>(i)];
    }
    /// The first cleared-able mission whose reward is a fighter.
    int FighterRewardMission() {
        for (const auto& m : Missions())
            if (m.Reward.Type() == obol::RewardType::CHARACTER) return m.MissionID;
        // The caller must rule out -1 before using the result. It is then used as an index into
        // Missions() and StoryMission, so a MissionID has to equal its position in the table.
        return -1;
    }
};

TEST_F(StoryMapTest, IconIndexFollowsTheSheetAndStaysInsideIt) {
    // The expected values fit groups of six levels with four icons each: level / 6 * 4, plus 0 for
    // a boss or 2 for a normal mission, plus 1 if not reached. Level 35 as a locked boss gives 5 *
    // 4 + 1 = 21. Results past the end stop at the last icon: level 36 gives 25, which becomes 23
    // on a sheet of 24. An empty sheet gives -1.
    struct Case {
        int level;
        bool boss, reached;
        int sheet, expected;
    } cases[] = {{0, false, true, 28, 2},   {0, false, false, 28, 3},  {5, true, true, 28, 0},
                 {5, true, false, 28, 1},   {6, false, true, 28, 6},   {35, true, false, 28, 21},
                 {36, true, false, 28, 25}, {36, true, false, 24, 23}, {99, false, false, 28, 27},
                 {3, false, true, 0, -1}};
    for (auto& c : cases)
        EXPECT_EQ(StoryModeMissionItem::IconIndex(c.level, c.boss, c.reached, c.sheet), c.expected)
            << c.level;
}

TEST_F(StoryMapTest, NewPlayerSeesOnlyTheFirstNodeOpen) {
    auto* menu = Open();
    ASSERT_NE(menu, nullptr);
    size_t n = Missions().size();
    // One node more than there are missions is needed, because index n is read below as the
    // coming-soon node.
    ASSERT_GE(menu->StoryMission.size(), n + 1);
    auto* first = menu->StoryMission[0].get();
    EXPECT_TRUE(first->Unlocked());
    // Icon 2 is the reached, normal mission of the first group. Rank sprite 0 below is the state
    // without a result.
    EXPECT_EQ(Icon(first), Sheet(2));
    EXPECT_TRUE(Visible(first->MapProgressImage.get()));
    EXPECT_EQ(first->MapProgressImage->sprite, obol::GlobalInfo::I().LevelCompleteRankSprites[0]);
    EXPECT_EQ(first->LevelText->text, "1");
    for (size_t i = 1; i < n; ++i) {
        auto* node = menu->StoryMission[i].get();
        EXPECT_FALSE(node->Unlocked()) << i;
        int want = StoryModeMissionItem::IconIndex(static_cast<int>(i), Missions()[i].IsBoss, false, 28);
        EXPECT_EQ(Icon(node), Sheet(want)) << i;
        EXPECT_FALSE(Visible(node->MapProgressImage.get())) << i;
    }
    // The coming-soon node: same rule as a locked boss of its map, no number, no portrait.
    auto* soon = menu->StoryMission[n].get();
    EXPECT_FALSE(soon->Data());
    EXPECT_TRUE(Visible(soon->CommingSoonText.get()));
    EXPECT_FALSE(Visible(soon->LevelText.get()));
    EXPECT_EQ(Icon(soon), Sheet(StoryModeMissionItem::IconIndex(static_cast<int>(n), true, false, 28)));
    // The marker is placed by making it a child of the current node, so its parent tells which
    // mission is next.
    EXPECT_EQ(menu->CurrentMissionIndicatorObj->transform()->parent(), first->transform());
    for (auto& dots : menu->DotObjs)
        for (auto* img : dots->GetComponentsInChildren<engine::Image>(true))
            EXPECT_NE(img->color, engine::Color::White());
    EXPECT_TRUE(menu->UnlockedMapImage[0]->activeSelf());
    EXPECT_FALSE(menu->UnlockedMapImage[1]->activeSelf());
    EXPECT_FALSE(menu->PopupShown());
    // The bonus bar and the mission popup take turns: the bar shows while the popup is closed and
    // is hidden while it is open.
    EXPECT_TRUE(menu->BonusProgressBackground->activeSelf());
}

TEST_F(StoryMapTest, ProgressColoursOnlyTheNewlyPassedSegmentsAndShowsStars) {
    // Progress 3 means missions 0 to 2 are cleared and mission 3 is next. Segment k is white when
    // k is below the progress, so 0, 1 and 2 are coloured and 3 is not.
    gd.SetStoryModeProgress(3);
    gd.SetStoryMissionRank(0, 3);
    gd.SetStoryMissionRank(1, 2);
    auto* menu = Open();
    // The lambda captures menu by reference. After menu is assigned again further down, it looks
    // at the newly opened map and not at the old one.
    auto white = [&](size_t k) {
        for (auto* img : menu->DotObjs[k]->GetComponentsInChildren<engine::Image>(true))
            if (img->color != engine::Color::White()) return false;
        return true;
    };
    EXPECT_TRUE(white(0) && white(1) && white(2));
    EXPECT_FALSE(white(3));
    EXPECT_EQ(menu->LastDotCheck(), 3);
    // The saved rank is used directly as the sprite index: rank 3 for mission 0 and rank 2 for
    // mission 1.
    EXPECT_EQ(menu->StoryMission[0]->MapProgressImage->sprite,
              obol::GlobalInfo::I().LevelCompleteRankSprites[3]);
    EXPECT_EQ(menu->StoryMission[1]->MapProgressImage->sprite,
              obol::GlobalInfo::I().LevelCompleteRankSprites[2]);
    EXPECT_TRUE(menu->StoryMission[3]->Unlocked());
    EXPECT_FALSE(menu->StoryMission[4]->Unlocked());
    EXPECT_EQ(menu->CurrentMissionIndicatorObj->transform()->parent(), menu->StoryMission[3]->transform());
    // A story win later: the next push colours exactly the new segments.
    gd.SetStoryModeProgress(7);
    // LastDotCheck moves from 3 to 7, the count of segments already handled. Mission 7 also lies
    // in the second group of six (7 / 6 = 1), which agrees with map image 1 now being active.
    menu = Open();
    EXPECT_TRUE(white(5) && white(6));
    EXPECT_FALSE(white(7));
    EXPECT_EQ(menu->LastDotCheck(), 7);
    EXPECT_TRUE(menu->UnlockedMapImage[1]->activeSelf());
}

TEST_F(StoryMapTest, NodePressesOpenThePopupOnlyForReachedMissions) {
    gd.SetStoryModeProgress(2);
    auto* menu = Open();
    // CurrentMission is static and outlives the menu object. It has to be empty here, or the check
    // after the locked press could not tell that nothing was chosen.
    StoryModeMenu::CurrentMission.reset();  // the first launch picked mission 0
    Sounds();
    menu->OnMapClicked(3);  // locked: nothing, not even a sound
    EXPECT_FALSE(menu->PopupShown());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(StoryModeMenu::CurrentMission.has_value());

    menu->OnMapClicked(2);  // the next mission: its reward row
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_TRUE(menu->PopupShown());
    EXPECT_TRUE(Visible(menu->NextButton.get()));
    EXPECT_FALSE(menu->BonusProgressBackground->activeSelf());
    ASSERT_TRUE(StoryModeMenu::CurrentMission.has_value());
    EXPECT_EQ(StoryModeMenu::CurrentMission->MissionID, 2);
    // Mission ids count from 0 and the shown stage number from 1, so mission 2 reads "STAGE 3".
    EXPECT_EQ(menu->MapLevelText->text, "STAGE 3");
    const auto& m = Missions()[2];
    // The reward type doubles as the index of its row and amount text, so exactly one row may be
    // active.
    size_t t = static_cast<size_t>(m.Reward.Type());
    for (size_t i = 0; i < menu->RewardObject.size(); ++i)
        EXPECT_EQ(menu->RewardObject[i]->activeSelf(), i == t) << i;
    EXPECT_EQ(menu->RewardAmount[t]->text, std::to_string(m.Reward.CurrentAmount()));
    EXPECT_FALSE(Visible(menu->LeftCharacter[0].get())) << "no fighter ever selected";
    EXPECT_TRUE(Visible(menu->RightCharacter[0].get()));
    EXPECT_EQ(menu->RightCharacter[0]->sprite, obol::FighterRecord(m.OpponentId())->avatar_full);

    menu->OnMapClicked(0);  // a cleared mission shows no reward row
    for (auto& r : menu->RewardObject) EXPECT_FALSE(r->activeSelf());

    // Back closes only the popup, then leaves for the mode selection.
    Sounds();
    // The same call has two steps, decided by whether the popup is open: the first closes it and
    // keeps the map, the second leaves the map.
    menu->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    EXPECT_FALSE(menu->PopupShown());
    EXPECT_FALSE(Visible(menu->NextButton.get()));
    EXPECT_TRUE(Shown("StoryModeMenu"));
    menu->HandleSafeChoice();
    EXPECT_TRUE(Shown("GameModeMenu"));
    EXPECT_FALSE(Shown("StoryModeMenu"));
}

// With every mission cleared, the index equal to the mission count is the coming-soon node.
// Mission 4 is pressed first so that there is a choice to keep and an open popup to close.
TEST_F(StoryMapTest, ComingSoonNodeChangesNothingAndHidesNext) {
    gd.SetStoryModeProgress(static_cast<int>(Missions().size()));
    auto* menu = Open();
    menu->OnMapClicked(4);
    ASSERT_TRUE(StoryModeMenu::CurrentMission.has_value());
    menu->OnMapClicked(static_cast<int>(Missions().size()));
    ASSERT_TRUE(StoryModeMenu::CurrentMission.has_value());
    EXPECT_EQ(StoryModeMenu::CurrentMission->MissionID, 4);
    EXPECT_FALSE(Visible(menu->NextButton.get()));
    EXPECT_FALSE(menu->PopupShown());
}

TEST_F(StoryMapTest, LockedRewardFighterOfAClearedMissionIsOfferedForAVideo) {
    int mission = FighterRewardMission();
    ASSERT_GE(mission, 0);
    // For a fighter reward the amount is the fighter's id, not a quantity. That fighter must still
    // be locked, or there would be nothing to offer.
    int fighter = Missions()[static_cast<size_t>(mission)].Reward.CurrentAmount();
    ASSERT_FALSE(gd.IsUnlockedFighter(fighter));
    // One past the mission makes it cleared without its reward being owned, which is the state
    // that brings up the notice on the node.
    gd.SetStoryModeProgress(mission + 1);
    auto* menu = Open();
    auto* node = menu->StoryMission[static_cast<size_t>(mission)].get();
    EXPECT_TRUE(node->UnclaimedNotice->activeSelf());
    size_t t = static_cast<size_t>(obol::RewardType::CHARACTER);

    // No video: the offer, then the refusal; nothing granted.
    VideoReady(false);
    // A cleared mission normally shows no reward row; a fighter still locked is the exception.
    menu->OnMapClicked(mission);
    EXPECT_TRUE(menu->RewardObject[t]->activeSelf());
    auto* offer =
        dynamic_cast<obol::AdsMessagePopup*>(CanvasManager::IsSpecificUIShown("Popup/AdsMessagePopup"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ContentText->text, "Watch Ads Video to unlock this character!");
    offer->ButtonYes->Press();
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_FALSE(gd.IsUnlockedFighter(fighter));

    // An earned video unlocks the fighter, shows it, and redraws the node and the popup.
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    VideoReady(true);
    // The offer was closed with the other popups, so the video is started directly. The reward is
    // granted when FinishVideo reports success.
    menu->ShowAds(obol::RewardType::CHARACTER, fighter);
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "StoryModeMenu");
    FinishVideo(true);
    EXPECT_TRUE(gd.IsUnlockedFighter(fighter));
    EXPECT_TRUE(Shown("Popup/RewardPopup"));
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "hero_" + std::to_string(fighter));
    // The node pointer comes from before the video, so this proves the open map is redrawn in
    // place, without another push.
    EXPECT_FALSE(node->UnclaimedNotice->activeSelf());
    EXPECT_FALSE(menu->RewardObject[t]->activeSelf()) << "no offer any more";
    EXPECT_FALSE(Shown("Popup/AdsMessagePopup"));
}

TEST_F(StoryMapTest, NextGoesToTheFighterSelection) {
    auto* menu = Open();
    // A mission has to be picked first, since that is what brings up Next. Only the first sound is
    // compared afterwards, so sounds of the following screen do not matter.
    menu->OnMapClicked(0);
    Sounds();
    menu->NextButton->Press();
    EXPECT_EQ(Sounds().front(), "click");
    EXPECT_TRUE(Shown("ChooseFighter"));
    EXPECT_FALSE(Shown("StoryModeMenu"));
}

}  // namespace
