// Free currency on the real game with the fake ad network: the ad gift and ad diamond popups, the
// free and watch-ad tiles, and the two stores that host them.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/ScreenIds.h"
#include "menus/AdsDiamondPopup.h"
#include "menus/AdsGiftPopup.h"
#include "menus/IAPStoreAdsItem.h"
#include "menus/IAPStoreFreeItem.h"
#include "menus/MainMenu.h"
#include "menus/MiniIAPPopup.h"
#include "menus/TopBar.h"
#include "tests/menus/MenuFixture.h"

using namespace obol;
using menutest::MenuTest;

namespace {

using Promo = MainMenu::PromoBonusType;

// Presses the ad gift popup, the ad diamond popup and the free and watch-ad store tiles, then
// checks balances, labels and which screens are open. The process clock is replaced by the
// fixture's `now`, so a test moves time by assigning that field and stepping the harness. An ad
// step sets whether a video is available, presses the button, finishes the video as earned or not,
// and compares the wallet with a balance read before the press. Promo flags are static and a grant
// can open a reward popup, so the looping tests restore the flags and close those popups between
// rounds.
struct Currency : MenuTest {
    Corvid::DateTime now = Corvid::DateTime::FromYmd(2026, 4, 10, 12);
    void SetUp() override {
        MenuTest::SetUp();
        // The lambda captures the fixture by pointer, so a later change to `now` is seen on the
        // next clock read without installing the clock again.
        Corvid::Utility::SetClockForTests([this] { return now; });
    }
    void TearDown() override {
        // The installed lambda points at this fixture, and each test gets its own fixture object,
        // so the clock must be dropped before this one is destroyed.
        Corvid::Utility::SetClockForTests(nullptr);
        MenuTest::TearDown();
    }
    static bool PromoOn(Promo p) { return MainMenu::sCurrentBonusStatus[static_cast<size_t>(p)]; }
    // Asks for the popup again after each Pop, so several stacked reward popups are all closed;
    // with none open it does nothing.
    static void CloseRewardPopups() {
        while (auto* r = Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward)) r->Pop();
    }
    template <typename T>
    static T* Tile(Corvid::BaseUIMenu* host, RewardType type) {
        for (T* t : host->gameObject()->GetComponentsInChildren<T>(true)) {
            // The two tile classes name their reward field differently. `if constexpr` discards
            // the branch that does not fit T, so the missing member is not compiled. The first
            // match is returned, or null when the host has no such tile, which the callers assert
            // on.
            if constexpr (std::is_same_v<T, IAPStoreFreeItem>) {
                if (t->FreeRewardType == type) return t;
            } else if (t->AdsRewardType == type) {
                return t;
            }
        }
        return nullptr;
    }
    // Reduces each slot to the one label that counts: AdsText while it is visible, otherwise
    // StatusText. A whole popup state can then be compared as a list of three strings.
    std::vector<std::string> GiftStates(AdsGiftPopup* p) {
        std::vector<std::string> out;
        for (size_t i = 0; i < 3; ++i)
            out.push_back(Visible(p->AdsText[i].get()) ? p->AdsText[i]->text : p->StatusText[i]->text);
        return out;
    }
};

TEST_F(Currency, AdGiftsAreClaimedInOrderOneVideoEachUpToThree) {
    ClearScreens();
    auto* p = Push<AdsGiftPopup>(ScreenIds::UIPopupAdsGift);
    ASSERT_NE(p, nullptr);
    // Fatal on purpose: the loops below index slots 0 to 2 and would run past the end of a shorter
    // list.
    ASSERT_EQ(p->RewardConfig.size(), 3u);
    EXPECT_EQ(GiftStates(p), (std::vector<std::string>{"CLAIM", "LOCK", "LOCK"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->RewardAmountText[i]->text, "+" + std::to_string(p->RewardConfig[i].CurrentAmount()));
        const bool diamond = p->RewardConfig[i].Type() == RewardType::DIAMOND;
        EXPECT_EQ(Visible(p->DiamondIcon[i].get()), diamond);
        EXPECT_EQ(Visible(p->GoldIcon[i].get()), !diamond);
    }
    EXPECT_TRUE(p->UseButton[0]->interactable);
    EXPECT_FALSE(p->UseButton[1]->interactable);
    EXPECT_TRUE(p->UseButton[1]->gameObject()->GetComponent<engine::Image>()->isGrey());

    // Row i is the state after gift i has been claimed. After the first claim (i = 0) slot 0 reads
    // CLAIMED, slot 1 opens as CLAIM and slot 2 stays LOCK.
    const std::vector<std::vector<std::string>> after = {
        {"CLAIMED", "CLAIM", "LOCK"}, {"CLAIMED", "CLAIMED", "CLAIM"}, {"CLAIMED", "CLAIMED", "CLAIMED"}};
    for (size_t i = 0; i < 3; ++i) {
        VideoReady(true);
        // Copied before the press, so the type and amount checked afterwards are those that were
        // on offer, whatever the claim does to the popup.
        const RewardData gift = p->RewardConfig[i];
        const int before = gift.Type() == RewardType::DIAMOND ? gd.GetHardCurrency() : gd.GetSoftCurrency();
        p->UseButton[i]->Press();
        FinishVideo(true);
        EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), ToString(gift.Type()));
        EXPECT_EQ((gift.Type() == RewardType::DIAMOND ? gd.GetHardCurrency() : gd.GetSoftCurrency()),
                  before + gift.CurrentAmount());
        EXPECT_EQ(gd.GetAdsGiftClaimed(), static_cast<int>(i) + 1);
        EXPECT_EQ(GiftStates(p), after[i]);
        CloseRewardPopups();
    }
    for (auto& b : p->UseButton) EXPECT_FALSE(b->interactable);
    EXPECT_FALSE(gd.CanClaimAdsGift());
    // Past the limit nothing is asked for or granted.
    const int obols = gd.GetSoftCurrency();
    // The buttons are no longer interactable here, so the method is called directly to reach its
    // own limit check.
    p->ClaimGift();
    EXPECT_EQ(gd.GetAdsGiftClaimed(), 3);
    EXPECT_EQ(gd.GetSoftCurrency(), obols);
    // Back: sound, closed.
    Sounds();
    // Reading Sounds() also empties the record. The discarded call just above therefore leaves the
    // later comparison with nothing but the sound of this close.
    p->HandleSafeChoice();
    EXPECT_FALSE(Shown(ScreenIds::UIPopupAdsGift));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
}

TEST_F(Currency, AdGiftWithoutAnEarnedVideoOrAfterTheLastGiftGrantsNothing) {
    ClearScreens();
    auto* p = Push<AdsGiftPopup>(ScreenIds::UIPopupAdsGift);
    ASSERT_NE(p, nullptr);
    // Both balances are read once for the whole test, so the final comparison covers the missing
    // video, the unearned one and the late one together.
    const int obols = gd.GetSoftCurrency(), diamonds = gd.GetHardCurrency();
    VideoReady(false);
    p->UseButton[0]->Press();
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_TRUE(Shown(ScreenIds::UIPopupAdsGift));
    Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupMessage)->Pop();

    VideoReady(true);
    p->UseButton[0]->Press();
    // An unearned video leaves the count at 0 and slot 0 on CLAIM, which is why the same button
    // can be pressed again below.
    FinishVideo(false);
    EXPECT_EQ(gd.GetAdsGiftClaimed(), 0);
    EXPECT_EQ(GiftStates(p)[0], "CLAIM");

    // The last gift is taken elsewhere while the video plays: the video grants nothing more.
    p->UseButton[0]->Press();
    // Raises the count from 0 to 3 while the video is still pending, without paying anything into
    // the wallet. The limit therefore has to be checked when the video ends, since at the press a
    // gift was still available.
    for (int i = 0; i < 3; ++i) gd.ClaimOneAdsGift();
    FinishVideo(true);
    EXPECT_EQ(gd.GetAdsGiftClaimed(), 3);
    EXPECT_EQ(gd.GetSoftCurrency(), obols);
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_EQ(GiftStates(p), (std::vector<std::string>{"CLAIMED", "CLAIMED", "CLAIMED"}));
}

TEST_F(Currency, AdDiamondsGrantFifteenForAViewAndSwitchTheirPromoOff) {
    ClearScreens();
    Push<MainMenu>(ScreenIds::UIMenuMain);
    auto* p = Push<AdsDiamondPopup>(ScreenIds::UIPopupAdsDiamond);
    ASSERT_NE(p, nullptr);
    // The face value of 5 plus the first-time bonus of 10 makes the 15 that the earned case
    // expects below.
    EXPECT_EQ(p->RewardAmount->text, "x5");
    EXPECT_EQ(p->FirstTimeBonus_Amount->text, "First Time Bonus +10");

    // No video: the message, and the popup stays.
    VideoReady(false);
    p->ButtonYes->Press();
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_TRUE(Shown(ScreenIds::UIPopupAdsDiamond));
    // A video that could not start keeps the promo on, whereas one that started and was closed
    // early switches it off, as the second case below shows.
    EXPECT_TRUE(PromoOn(Promo::AdsDiamond));
    Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupMessage)->Pop();

    struct Case {
        bool earned;
        int gained;
    };
    for (Case c : {Case{true, 15}, Case{false, 0}}) {
        // Each round ends with the promo off, so it is switched on again for the next one to prove
        // the change.
        MainMenu::SetCurrentBonusPromoStatus(Promo::AdsDiamond, true);
        // The first round reuses the popup left open by the missing video. That round closes it,
        // so the second needs a new one and a new pointer.
        if (!Shown(ScreenIds::UIPopupAdsDiamond)) p = Push<AdsDiamondPopup>(ScreenIds::UIPopupAdsDiamond);
        VideoReady(true);
        const int diamonds = gd.GetHardCurrency();
        p->ButtonYes->Press();
        FinishVideo(c.earned);
        EXPECT_EQ(gd.GetHardCurrency(), diamonds + c.gained);
        EXPECT_EQ(Shown(ScreenIds::UIPopupReward), c.earned);
        EXPECT_FALSE(PromoOn(Promo::AdsDiamond));  // either way
        EXPECT_FALSE(Shown(ScreenIds::UIPopupAdsDiamond));
        CloseRewardPopups();
    }

    // The back key is No: BACK, closed, nothing granted, the promo stays on.
    MainMenu::SetCurrentBonusPromoStatus(Promo::AdsDiamond, true);
    p = Push<AdsDiamondPopup>(ScreenIds::UIPopupAdsDiamond);
    const int diamonds = gd.GetHardCurrency();
    Sounds();
    p->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    EXPECT_FALSE(Shown(ScreenIds::UIPopupAdsDiamond));
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_TRUE(PromoOn(Promo::AdsDiamond));
}

TEST_F(Currency, FreeTilesGiveTheirGiftEveryTenHoursSharedByEveryTileOfTheKind) {
    ClearScreens();
    auto* gold = Push<MiniIAPPopup>(ScreenIds::UIPopupGoldIAP);
    ASSERT_NE(gold, nullptr);
    IAPStoreFreeItem* tile = Tile<IAPStoreFreeItem>(gold, RewardType::OBOL);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->RewardAmount->text, "x20");
    EXPECT_EQ(tile->ButtonText->text, "CLAIM");
    EXPECT_FALSE(Visible(tile->ClockImage.get()));

    const int obols = gd.GetSoftCurrency();
    EXPECT_TRUE(tile->PackButton->Press());
    EXPECT_EQ(gd.GetSoftCurrency(), obols + 20);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupReward));  // no reward popup for a free gift
    EXPECT_FALSE(tile->PackButton->interactable);
    EXPECT_TRUE(tile->PackButton->gameObject()->GetComponent<engine::Image>()->isGrey());
    // The clock stands still between the press and this check, so the full 36000 seconds are still
    // to run.
    EXPECT_EQ(tile->ButtonText->text, "10:00:00");
    EXPECT_TRUE(Visible(tile->ClockImage.get()));
    // Pressed again (from code) while waiting: the tile checks and grants nothing.
    tile->OnClaim();
    EXPECT_EQ(gd.GetSoftCurrency(), obols + 20);

    // The store's soft-currency free tile follows the same timer, and counts down.
    ClearScreens();
    auto* store = Push<Corvid::BaseUIMenu>(ScreenIds::UIMenuIAPStore);
    IAPStoreFreeItem* other = Tile<IAPStoreFreeItem>(store, RewardType::OBOL);
    ASSERT_NE(other, nullptr);
    // The odd half second shows how the label rounds: 36000 - 3600.5 leaves 32399.5 seconds, which
    // must be shown rounded up as 09:00:00 and not as 08:59:59.
    now = now.AddSeconds(3600.5);
    // The label and button are refreshed by the tile's update, so moving the clock has to be
    // followed by a step before they are read.
    h.Step(1);
    EXPECT_EQ(other->ButtonText->text, "09:00:00");
    EXPECT_FALSE(other->PackButton->interactable);
    // Brings the total to 36000.5 seconds, half a second past the deadline, so the check does not
    // depend on what happens at the exact moment.
    now = now.AddSeconds(9 * 3600);
    h.Step(1);
    EXPECT_EQ(other->ButtonText->text, "CLAIM");
    EXPECT_TRUE(other->PackButton->interactable);

    // Diamonds: 5 at once.
    IAPStoreFreeItem* gem = Tile<IAPStoreFreeItem>(store, RewardType::DIAMOND);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->RewardAmount->text, "x5");
    const int diamonds = gd.GetHardCurrency();
    EXPECT_TRUE(gem->PackButton->Press());
    EXPECT_EQ(gd.GetHardCurrency(), diamonds + 5);
    // The wait counts from the moment of this claim on the moved clock. Ticks are compared, so the
    // deadline must match exactly and not just to the displayed second.
    EXPECT_EQ(gd.NextFreeDiamondTime().ticks, now.ticks + 36000 * Corvid::DateTime::kTicksPerSecond);
}

TEST_F(Currency, WatchAdTilesGrantThreeTimesTheirFaceAtTheirHostsPlacement) {
    ClearScreens();
    Push<MainMenu>(ScreenIds::UIMenuMain);
    struct Case {
        const char* host;
        RewardType type;
        const char* face;
        const char* bonus;
        int granted;
    };
    // The granted amount is face plus bonus, three times the face: 50 + 100 = 150 obols, or 5 + 10
    // = 15 diamonds.
    for (Case c : {Case{ScreenIds::UIPopupGoldIAP, RewardType::OBOL, "x50", "+100", 150},
                   Case{ScreenIds::UIPopupDiamondIAP, RewardType::DIAMOND, "x5", "+10", 15},
                   Case{ScreenIds::UIMenuIAPStore, RewardType::DIAMOND, "x5", "+10", 15}}) {
        // Clears the popups of the previous round, including the no-video message it ended with,
        // before the next host opens.
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        // An earned diamond video switches this off, so without the reset the third case would
        // start with the promo already off.
        MainMenu::SetCurrentBonusPromoStatus(Promo::AdsDiamond, true);
        auto* host = Corvid::CanvasManager::Push(c.host);
        ASSERT_NE(host, nullptr) << c.host;
        IAPStoreAdsItem* tile = Tile<IAPStoreAdsItem>(host, c.type);
        ASSERT_NE(tile, nullptr) << c.host;
        // The host's screen id becomes the first part of the ad placement. The impression check
        // below expects that id, an underscore and the reward type.
        EXPECT_EQ(tile->ParentLocation(), c.host);
        EXPECT_EQ(tile->RewardAmount->text, c.face);
        EXPECT_EQ(tile->FirstTimeBonus_Amount->text, c.bonus);
        EXPECT_EQ(tile->ButtonText->text, "WATCH VIDEO");

        VideoReady(true);
        const bool diamond = c.type == RewardType::DIAMOND;
        const int before = diamond ? gd.GetHardCurrency() : gd.GetSoftCurrency();
        Sounds();
        tile->PackButton->Press();
        EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
        FinishVideo(false);  // closed early: nothing
        EXPECT_EQ(diamond ? gd.GetHardCurrency() : gd.GetSoftCurrency(), before);
        // Closing the video early at a tile leaves the promo on, unlike in the ad diamond popup,
        // where the same ending switches it off.
        EXPECT_TRUE(PromoOn(Promo::AdsDiamond));
        tile->PackButton->Press();
        FinishVideo(true);
        EXPECT_EQ(diamond ? gd.GetHardCurrency() : gd.GetSoftCurrency(), before + c.granted) << c.host;
        EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "location"), std::string(c.host) + "_" + ToString(c.type));
        // Just the diamond tiles end the diamond promo; the obol tile pays out and leaves it on.
        EXPECT_EQ(PromoOn(Promo::AdsDiamond), !diamond);
        EXPECT_TRUE(Shown(ScreenIds::UIPopupReward));
        // No video: the message, nothing granted.
        CloseRewardPopups();
        VideoReady(false);
        tile->PackButton->Press();
        EXPECT_TRUE(NoRewardAdsShown());
        // The expected balance still includes the earlier grant, so this shows that the press
        // without a video added nothing to it.
        EXPECT_EQ(diamond ? gd.GetHardCurrency() : gd.GetSoftCurrency(), before + c.granted);
    }
}

TEST_F(Currency, StoresCloseWithBackAndTheFullStoreLeadsToTheShop) {
    ClearScreens();
    Push<MainMenu>(ScreenIds::UIMenuMain);
    // The top bar's "+" opens the currency popups; their back closes them with BACK.
    for (const char* id : {ScreenIds::UIPopupGoldIAP, ScreenIds::UIPopupDiamondIAP}) {
        // Converted to std::string because comparing two `const char*` values would compare
        // addresses and not the text.
        if (std::string(id) == ScreenIds::UIPopupGoldIAP)
            TopBar::OpenGoldPopup();
        else
            TopBar::OpenDiamondPopup();
        // The cast gives null both when the screen is not open and when it is of another class, so
        // the assert below covers both.
        auto* p = dynamic_cast<MiniIAPPopup*>(Corvid::CanvasManager::IsSpecificUIShown(id));
        ASSERT_NE(p, nullptr) << id;
        Sounds();
        p->HandleSafeChoice();
        EXPECT_FALSE(Shown(id));
        EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    }
    auto* store = Push<IAPStoreMenu>(ScreenIds::UIMenuIAPStore);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->AdsItems().size(), 3u);
    Sounds();
    store->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    // Without a shop screen in this build the store stays open rather than leave nothing.
    EXPECT_TRUE(Shown(ScreenIds::UIMenuShop) ||
                (Shown(ScreenIds::UIMenuIAPStore) && h.log().Contains("'ShopMenu'")));
    // The store may close only once the shop has opened in its place; if it did not open, the
    // check above has already required the store to be showing.
    if (Shown(ScreenIds::UIMenuShop)) {
        EXPECT_FALSE(Shown(ScreenIds::UIMenuIAPStore));
    }
}

}  // namespace
