/*
 * Exercises how a fighter becomes owned, through two doors: FighterUnlock::Press called directly
 * with a surface that names the calling screen, and the buttons of BuyFighterPopup. Each price
 * type takes its own path: currencies are spent at once, videos add up to their price, wins do
 * nothing on a press, and spins lead to the wheel. The tests set up the save first, then press,
 * then compare the save, the shown screens, the log and the reported event parameters. The fixture
 * pins a few fighter ids to their price types, so the bodies can pick a path by id.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ScreenParams.h"
#include "menus/BuyFighterPopup.h"
#include "menus/FighterUnlock.h"
#include "menus/MenuUtil.h"
#include "menus/RewardPopup.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using Corvid::CanvasManager;
using obol::CurrencyType;
using obol::FighterUnlock::PriceText;

namespace {

// Fighters of the shipped table, one per price type.
constexpr int kObol = 4;     // 5000 soft currency
constexpr int kDiamond = 8;  // 300 diamonds
constexpr int kAds = 5;      // 3 videos
constexpr int kWin = 6;      // 10 wins
constexpr int kCasino = 3;   // 20 spins
constexpr int kRealMoney = 11;

// R dereferences the record without a null check, so pass it ids that are in the table. The
// unknown id 4242 goes straight to Press or to the popup instead.
struct UnlockTest : MenuTest {
    const obol::ConfigFighterRecord& R(int id) { return *obol::FighterRecord(id); }
    // The tests below see "ChooseFighter" as the screen of the unlock event and the location of
    // the video request, while the third name comes back as the location of the video impression.
    obol::UnlockSurface Row() {
        return {"ChooseFighter", "ChooseFighter", "Popup/BuyFighterPopup", nullptr, nullptr};
    }
    // The ids above mean something only while the table agrees. A fatal failure in SetUp makes
    // gtest skip the body, so a changed table shows up here and not as a puzzling failure further
    // down.
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_EQ(R(kObol).price_type, CurrencyType::OBOL);
        ASSERT_EQ(R(kDiamond).price_type, CurrencyType::DIAMOND);
        ASSERT_EQ(R(kAds).price_type, CurrencyType::ADS);
        ASSERT_EQ(R(kWin).price_type, CurrencyType::WIN);
        ASSERT_EQ(R(kCasino).price_type, CurrencyType::CASINO);
        ASSERT_EQ(R(kRealMoney).price_type, CurrencyType::REAL_MONEY);
    }
    // For a fighter reward the popup's amount carries the fighter id. The cast gives null both
    // when no popup is shown and when it is of another type, and both read as -1, which is no
    // fighter's id.
    int RewardPopupFighter() {
        auto* p = dynamic_cast<obol::RewardPopup*>(CanvasManager::IsSpecificUIShown("Popup/RewardPopup"));
        return p ? p->rewardAmount() : -1;
    }
};

TEST_F(UnlockTest, PriceTextsByPriceType) {
    // One video and twelve spins give the counters a value other than zero, so "1/..." and
    // "12/..." prove that progress is read, while wins stay at "0/...".
    gd.AddAdsUnlockProgress(kAds, "test");
    gd.AddCasinoSpinTime(12);
    struct Case {
        int id;
        std::optional<std::string> text;
    } cases[] = {{kObol, "x" + std::to_string(R(kObol).unlock_price)},
                 {kDiamond, "x" + std::to_string(R(kDiamond).unlock_price)},
                 {kAds, "1/" + std::to_string(R(kAds).unlock_price) + " Ads"},
                 {kWin, "0/" + std::to_string(R(kWin).unlock_price) + " Wins"},
                 {kCasino, "12/" + std::to_string(R(kCasino).unlock_price) + " Spins"},
                 {kRealMoney, std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(PriceText(R(c.id)), c.text) << c.id;
    EXPECT_TRUE(h.log().Contains("Unhandle price type"));
    // A copy is altered, so the shared table keeps its real price type. The log is cleared before
    // the call because the real-money row has already written the same line.
    obol::ConfigFighterRecord odd = R(kObol);
    odd.price_type = static_cast<CurrencyType>(9);
    h.log().Clear();
    EXPECT_EQ(PriceText(odd), std::nullopt);
    EXPECT_TRUE(h.log().Contains("Unhandle price type"));
}

TEST_F(UnlockTest, SoftCurrencyAndDiamondPresses) {
    int price = R(kObol).unlock_price;
    // Brings the balance to exactly one below the price, whatever it was. With a price of 5000 and
    // 200 coins it adds 4799, which leaves 4999.
    gd.AddSoftCurrency(price - 1 - gd.GetSoftCurrency());
    h.log().Clear();
    // True does not mean bought: a press that falls short returns true as well. False is the
    // answer for an owned or unknown fighter, as the next test shows.
    EXPECT_TRUE(obol::FighterUnlock::Press(kObol, Row()));
    EXPECT_FALSE(gd.IsUnlockedFighter(kObol)) << "one short";
    EXPECT_EQ(gd.GetSoftCurrency(), price - 1);
    // A screen that can't be opened leaves its quoted name in the log, so either sign proves that
    // the push was made.
    EXPECT_TRUE(Shown("Popup/GoldIAPPopup") || h.log().Contains("'Popup/GoldIAPPopup'"));
    EXPECT_FALSE(Shown("Popup/RewardPopup"));

    // The one missing coin makes the balance equal to the price. That must be enough, and the
    // purchase must leave exactly 0.
    gd.AddSoftCurrency(1);
    EXPECT_TRUE(obol::FighterUnlock::Press(kObol, Row()));
    EXPECT_TRUE(gd.IsUnlockedFighter(kObol));
    EXPECT_EQ(gd.GetSoftCurrency(), 0);
    EXPECT_EQ(RewardPopupFighter(), kObol);
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "type"), "OBOL");
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "screen"), "ChooseFighter");

    gd.AddHardCurrency(R(kDiamond).unlock_price);
    EXPECT_TRUE(obol::FighterUnlock::Press(kDiamond, Row()));
    EXPECT_TRUE(gd.IsUnlockedFighter(kDiamond));
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "type"), "DIAMOND");
}

TEST_F(UnlockTest, NothingIsSpentForAFighterThatCannotBeUnlocked) {
    gd.AddSoftCurrency(100000);
    // Read back instead of assuming 100000, since the save may hold coins before the test adds its
    // own.
    int before = gd.GetSoftCurrency();
    EXPECT_FALSE(obol::FighterUnlock::Press(0, Row())) << "owned from the start";
    EXPECT_FALSE(obol::FighterUnlock::Press(4242, Row())) << "not in the table";
    EXPECT_EQ(gd.GetSoftCurrency(), before);
    EXPECT_FALSE(Shown("Popup/RewardPopup"));
}

TEST_F(UnlockTest, VideosCountTowardTheirPriceAndTheLastOneUnlocks) {
    int price = R(kAds).unlock_price;
    int counted = 0;
    obol::UnlockSurface row = Row();
    // Runs once per video that counts. It captures the local counter by reference, so row must not
    // be used after this test.
    row.onVideoCounted = [&] { ++counted; };
    VideoReady(false);
    obol::FighterUnlock::Press(kAds, row);
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_EQ(gd.GetAdsUnlockProgress(kAds), 0);
    // Closes the notice about missing videos, so the later presses start without it.
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);

    VideoReady(true);
    obol::FighterUnlock::Press(kAds, row);
    FinishVideo(false);  // closed early: nothing
    EXPECT_EQ(gd.GetAdsUnlockProgress(kAds), 0);
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "ChooseFighter");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "location"), "Popup/BuyFighterPopup");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "hero_" + std::to_string(kAds));
    // Stops one video short. With a price of 3 the loop checks "1/3 Ads" and "2/3 Ads", and the
    // third video, after the loop, unlocks.
    for (int i = 1; i < price; ++i) {
        obol::FighterUnlock::Press(kAds, row);
        FinishVideo(true);
        EXPECT_EQ(*PriceText(R(kAds)), std::to_string(i) + "/" + std::to_string(price) + " Ads");
        EXPECT_FALSE(gd.IsUnlockedFighter(kAds));
    }
    obol::FighterUnlock::Press(kAds, row);
    FinishVideo(true);
    EXPECT_TRUE(gd.IsUnlockedFighter(kAds));
    // Neither the press without a video nor the one closed early was counted, but the video that
    // unlocked was.
    EXPECT_EQ(counted, price);
    EXPECT_EQ(RewardPopupFighter(), kAds);
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "type"), "ADS");
}

TEST_F(UnlockTest, WinsDoNothingAndSpinsOpenTheWheel) {
    h.log().Clear();
    EXPECT_TRUE(obol::FighterUnlock::Press(kWin, Row()));
    EXPECT_FALSE(gd.IsUnlockedFighter(kWin));
    EXPECT_FALSE(Shown("CasinoMenu"));
    EXPECT_TRUE(obol::FighterUnlock::Press(kCasino, Row()));
    EXPECT_TRUE(Shown("CasinoMenu") || h.log().Contains("'CasinoMenu'"));
}

TEST_F(UnlockTest, BuyPopupOffersOneFighterAndClosesAfterTheUnlock) {
    int noRuns = 0;
    auto* p = Push<obol::BuyFighterPopup>("Popup/BuyFighterPopup",
                                          obol::BuyFighterPopupParams{kDiamond, [&] { ++noRuns; }});
    ASSERT_NE(p, nullptr);
    // The price type decides which of the two Yes buttons shows: this one for diamonds,
    // AdsButtonYes for videos.
    EXPECT_TRUE(Visible(p->ButtonYes.get()));
    EXPECT_FALSE(Visible(p->AdsButtonYes.get()));
    EXPECT_EQ(p->PriceText->text, "x" + std::to_string(R(kDiamond).unlock_price));
    EXPECT_EQ(p->CharacterAvatar->sprite, R(kDiamond).avatar_full);
    // Short of diamonds: the diamond shop over it, the popup stays.
    h.log().Clear();
    p->ButtonYes->Press();
    EXPECT_TRUE(Shown("Popup/BuyFighterPopup"));
    EXPECT_FALSE(gd.IsUnlockedFighter(kDiamond));
    gd.AddHardCurrency(R(kDiamond).unlock_price);
    // Empties the recorded sounds, so the count below covers this one press.
    Sounds();
    p->ButtonYes->Press();
    auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click"), 0) << "the popup plays no press sound";
    EXPECT_TRUE(gd.IsUnlockedFighter(kDiamond));
    EXPECT_FALSE(Shown("Popup/BuyFighterPopup"));
    EXPECT_EQ(RewardPopupFighter(), kDiamond);
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "screen"), "Popup/BuyFighterPopup");
    EXPECT_EQ(noRuns, 0) << "Yes does not run the No action";

    // No (and the back key) closes, then runs the No action.
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    p = Push<obol::BuyFighterPopup>("Popup/BuyFighterPopup",
                                    obol::BuyFighterPopupParams{kAds, [&] { ++noRuns; }});
    EXPECT_FALSE(Visible(p->ButtonYes.get()));
    EXPECT_TRUE(Visible(p->AdsButtonYes.get()));
    EXPECT_EQ(p->AdsPriceText->text, "0/" + std::to_string(R(kAds).unlock_price) + " Ads");
    VideoReady(true);
    p->AdsButtonYes->Press();
    FinishVideo(true);
    // The open popup redraws its counter after a counted video. One video is below the price, so
    // it stays open.
    EXPECT_EQ(p->AdsPriceText->text, "1/" + std::to_string(R(kAds).unlock_price) + " Ads");
    // Pressed from the popup, the request names the popup as its location instead of the fighter
    // screen.
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "Popup/BuyFighterPopup");
    p->HandleSafeChoice();
    EXPECT_FALSE(Shown("Popup/BuyFighterPopup"));
    EXPECT_EQ(noRuns, 1);
}

TEST_F(UnlockTest, BuyPopupWithoutAFighterLogsAndCloses) {
    struct Case {
        // Covers both ways to have no fighter: no parameters at all, and an id that the table
        // lacks. Either way the popup must not remain on screen.
        Corvid::UIParams params;
        const char* line;
    } cases[] = {{Corvid::UIParams(), "[BuyFighterPopup] Not enough params"},
                 {obol::BuyFighterPopupParams{4242, {}}, "[BuyFighterPopup] no fighter with id 4242"}};
    for (auto& c : cases) {
        h.log().Clear();
        CanvasManager::Push("Popup/BuyFighterPopup", c.params);
        EXPECT_TRUE(h.log().Contains(c.line)) << c.line;
        EXPECT_FALSE(Shown("Popup/BuyFighterPopup")) << c.line;
    }
}

}  // namespace
