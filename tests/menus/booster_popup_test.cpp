// The booster popup before a tournament match: its rows, the stock it spends and its video.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "menus/BoosterPopup.h"
#include "menus/MessagePopup.h"
#include "tests/menus/MenuFixture.h"

using obol::BoosterPopup;
using obol::BoosterType;
using obol::ScreenIds;

namespace {

// Open() clears the booster chosen for the current battle before it pushes the popup, so a test
// starts with nothing enabled. Reading Sounds() there discards what the opening played, and later
// checks see the sounds of their own presses.
struct BoosterPopupTest : menutest::MenuTest {
    BoosterPopup* Open() {
        gd.ResetCurrentBooster();
        auto* p = Push<BoosterPopup>(ScreenIds::UIPopupBooster);
        Sounds();
        return p;
    }
    static std::string Remain(BoosterPopup* p, int t) { return p->RemainText[t]->text; }
    static std::string Caption(BoosterPopup* p, int t) { return p->ButtonText[t]->text; }
};

TEST_F(BoosterPopupTest, UseSpendsOnceAndTheRowShowsEnabled) {
    // The gain is the difference to one, so the stock ends at exactly 1 whatever the save held:
    // with 3 in stock it adds -2. Row 1 is checked against HP here, and row 2 against KI in the
    // video test.
    gd.GainBooster(BoosterType::HP, 1 - gd.GetBoosterNum(BoosterType::HP));
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Remain(p, 1), "Remain: 1");
    EXPECT_EQ(Caption(p, 1), "Use");
    ASSERT_TRUE(p->UseButton[1]->Press());
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::HP));
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 0);
    EXPECT_EQ(Remain(p, 1), "Remain: 0");
    EXPECT_EQ(Caption(p, 1), "Enabled");
    EXPECT_FALSE(p->UseButton[1]->interactable);
    p->UseBooster(BoosterType::HP);  // even a direct call never pays twice for one battle
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 0);

    // Back keeps it enabled; the next push still shows it so.
    Sounds();
    ASSERT_TRUE(p->BackButton->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    // Pushed directly, because Open() would reset the current booster and wipe the state this line
    // is about.
    auto* again = Push<BoosterPopup>(ScreenIds::UIPopupBooster);
    EXPECT_EQ(Caption(again, 1), "Enabled");
}

TEST_F(BoosterPopupTest, EmptyStockOffersAVideoWorthThreeOneUsedAtOnce) {
    // A negative gain of the whole stock leaves 0, which turns the caption from Use into the video
    // offer.
    gd.GainBooster(BoosterType::KI, -gd.GetBoosterNum(BoosterType::KI));
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Caption(p, 2), "Watch Ads For Free Booster");

    VideoReady(false);
    ASSERT_TRUE(p->UseButton[2]->Press());
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::KI), 0);
    // The refusal message lies in the same layer as the booster popup, so it is picked out by
    // type. The loop ends right after Pop and does not walk on through a list that the pop may
    // have changed.
    for (auto* s : Corvid::CanvasManager::OpenedScreens(Corvid::eUILayer::Popup))
        if (dynamic_cast<obol::MessagePopup*>(s)) {
            s->Pop();
            break;
        }

    VideoReady(true);
    ASSERT_TRUE(p->UseButton[2]->Press());
    FinishVideo(false);  // closed early: nothing
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::KI), 0);
    EXPECT_FALSE(gd.IsBoosterEnabled(BoosterType::KI));

    ASSERT_TRUE(p->UseButton[2]->Press());
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "Popup/BoosterPopup");
    FinishVideo(true);
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::KI));
    // The video adds three and one is spent at once: 0 + 3 - 1 = 2.
    EXPECT_EQ(Remain(p, 2), "Remain: 2");
    EXPECT_EQ(Caption(p, 2), "Enabled");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "booster_KI");
}

TEST_F(BoosterPopupTest, NextGoesOnToTheVsScreen) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->NextButton->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_FALSE(Shown(ScreenIds::UIPopupBooster));
}

}  // namespace
