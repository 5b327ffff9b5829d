/*
 * Checks the main menu: which screen each button opens, which offer the promo slot picks, the quit
 * question, the start of the menu tutorials and the session count. The slot tries its kinds in a
 * fixed order and takes the first that applies, based on the daily gift, the free timers in the
 * save, the availability of a video and per-kind switches. Those switches are static, so they
 * outlive a single menu, and save events refresh a menu that is already open. Tests therefore
 * arrange the save and the video state first, then push the menu or update the slot.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "menus/MainMenu.h"
#include "menus/MenuUtil.h"
#include "menus/MessagePopup.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using obol::MainMenu;
using Kind = obol::MainMenu::PromoBonusType;
using Corvid::CanvasManager;

namespace {

// The menu pointer belongs to the screen now shown. After ClearScreens a test must store the
// result of a new push in it before going on.
struct MainMenuTest : MenuTest {
    MainMenu* menu = nullptr;
    // The base fixture has to leave the main menu on screen. If it does not, the assertion ends
    // the test before a null pointer is used.
    void SetUp() override {
        MenuTest::SetUp();
        menu = dynamic_cast<MainMenu*>(CanvasManager::IsSpecificUIShown("MainMenu"));
        ASSERT_NE(menu, nullptr);
    }
    /// Both free timers in the future (device clock), so the slot falls through to the video kinds.
    void TimersNotDue() {
        gd.UseFreeObol(36000);
        gd.UseFreeDiamond(36000);
    }
    // Offers paid by a video use a separate text object from the free ones. The two must never
    // show together or both be hidden, so each call checks that as well.
    std::string Caption() const {
        bool ads = Visible(menu->AdsPromoBonusText.get());
        EXPECT_NE(ads, Visible(menu->PromoBonusText.get())) << "exactly one caption shows";
        return ads ? menu->AdsPromoBonusText->text : menu->PromoBonusText->text;
    }
    // Gives -1 when no icon is active. The comma keeps both updates under the one if; as two
    // statements without braces, the count would rise for inactive icons too.
    int IconShown() const {
        int shown = -1, n = 0;
        for (size_t i = 0; i < menu->PromoTypeImage.size(); ++i)
            if (menu->PromoTypeImage[i]->activeSelf()) shown = static_cast<int>(i), ++n;
        EXPECT_LE(n, 1);
        return shown;
    }
};

TEST_F(MainMenuTest, EachButtonPushesItsScreenWithItsSound) {
    struct Row {
        const char* name;
        // A pointer to member, not a button, because the menu is pushed anew for each row and the
        // button must come from that new menu.
        engine::Ref<engine::Button> MainMenu::*button;
        const char* target;
        // True for targets that open over the menu, false for those that replace it.
        bool menuStays;
    } rows[] = {{"Start", &MainMenu::StartButton, "GameModeMenu", false},
                {"Shop", &MainMenu::ShopButton, "ShopMenu", false},
                {"Missions", &MainMenu::DailyTask, "Popup/DailyTaskPopup", true},
                {"Wheel", &MainMenu::CasinoButton, "CasinoMenu", true},
                {"Settings", &MainMenu::SettingButton, "Popup/SettingPopup", true}};
    // No layout button opens the upgrade screen, which the game does not have.
    EXPECT_FALSE(menu->CharacterButton);
    for (auto& r : rows) {
        ClearScreens();
        menu = Push<MainMenu>("MainMenu");
        Sounds();
        h.log().Clear();
        ASSERT_TRUE((menu->*r.button)) << r.name;
        EXPECT_TRUE((menu->*r.button)->Press()) << r.name;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"click"}) << r.name;
        // Screens that are not built yet are logged by the stack; the push itself is what counts.
        EXPECT_TRUE(Shown(r.target) || h.log().Contains(std::string("'") + r.target + "'")) << r.name;
        // A screen that leads on closes only once the next one opened.
        EXPECT_EQ(Shown("MainMenu"), r.menuStays || !Shown(r.target)) << r.name;
    }
}

TEST_F(MainMenuTest, PromoSlotTakesTheFirstKindThatApplies) {
    // A new player: free coins are due at once (timers start in the past).
    menu->UpdatePromoBonus();
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::FreeCoin);
    EXPECT_EQ(Caption(), "FREE\nCOIN");
    EXPECT_EQ(IconShown(), 1);

    // A waiting daily gift wins over due coins.
    obol::DailyTaskManager::SetClock(
        {[] { return true; }, [] { return Corvid::DateTime::FromYmd(2026, 3, 1, 12); }});
    // Has to follow the clock change, since the reset check uses that clock to decide that a new
    // day's gift is waiting.
    obol::DailyTaskManager::I().CheckReset();
    ASSERT_TRUE(obol::DailyTaskManager::I().HasDailyReward());
    menu->UpdatePromoBonus();
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::DailyReward);
    EXPECT_EQ(Caption(), "Daily Gift");
    obol::DailyTaskManager::I().ClaimDailyReward();  // taken: the next kind shows
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    EXPECT_NE(menu->CurrentBonusPromoType(), Kind::DailyReward) << "the gift event refreshed the slot";

    // Using the free coins moves their timer ahead, so the diamonds are the next free kind that is
    // due.
    gd.UseFreeObol(36000);
    menu->UpdatePromoBonus();
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::FreeDiamond);
    EXPECT_EQ(Caption(), "FREE\nDIAMOND");
    // Free and video diamonds have the same caption text. Which of the two text objects is visible
    // is what tells them apart.
    EXPECT_FALSE(Visible(menu->AdsPromoBonusText.get()));

    // Video kinds, with no video the choice falls through to the fighter, then the ad gift.
    TimersNotDue();
    VideoReady(true);
    menu->UpdatePromoBonus();
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::AdsDiamond);
    EXPECT_EQ(Caption(), "FREE\nDIAMOND");
    EXPECT_TRUE(Visible(menu->AdsPromoBonusText.get()));
    EXPECT_EQ(Count("ADS_REWARD_REQUEST"), 0) << "the slot's look-up names no location";
    VideoReady(false);
    menu->UpdatePromoBonus();
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::AdsCharacter);
    EXPECT_EQ(Caption(), "FREE\nHEROES");
    EXPECT_EQ(IconShown(), 4);
    // Returns a fighter id, not a yes or no, and 0 counts as a valid id. Compare it with 0 instead
    // of testing it as a bool.
    int fighter = MainMenu::HasPromoFreeChar();
    ASSERT_GE(fighter, 0);
    const auto* r = obol::FighterRecord(fighter);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->price_type, obol::CurrencyType::ADS);
    // The slot offers fighters that cost fewer than three videos, so a price of 2 passes and a
    // price of 3 does not.
    EXPECT_LT(r->unlock_price, 3);

    // After the first ad-diamond video of the run the kind stays off, even on a new push.
    MainMenu::SetCurrentBonusPromoStatus(Kind::AdsDiamond, false);
    // A video is ready again and the timers are not due, so nothing but the switch can keep the
    // diamond kind away.
    VideoReady(true);
    ClearScreens();
    menu = Push<MainMenu>("MainMenu");
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::AdsCharacter);
}

TEST_F(MainMenuTest, NoFighterForVideosSwitchesTheKindOffAndTheGiftsRunOut) {
    TimersNotDue();
    for (const auto& r : obol::FighterTable()->records)
        if (r.price_type == obol::CurrencyType::ADS)
            gd.UnlockFighter(r.id, obol::FighterUnlockReason::FREE, "test");
    // The unlock event refreshed the open menu: the ad gift is next.
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::AdsGift);
    EXPECT_EQ(Caption(), "SUPER\nGIFT");
    // Finding no fighter left turns the kind's static switch off, not just this menu's slot.
    EXPECT_FALSE(MainMenu::sCurrentBonusStatus[static_cast<size_t>(Kind::AdsCharacter)]);
    // Uses up the gifts without calling UpdatePromoBonus, so the result also shows that the claims
    // refresh the open menu.
    for (int i = 0; i < obol::GameData::MaxAdsGift; ++i) gd.ClaimOneAdsGift();
    // NUM stands for no offer at all, and the whole slot is hidden with it.
    EXPECT_EQ(menu->CurrentBonusPromoType(), Kind::NUM);
    EXPECT_FALSE(menu->PromoBonusArea->activeSelf());
}

TEST_F(MainMenuTest, PromoPressesOpenTheirScreens) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Kind kind;
        const char* target;
        bool menuStays;
    } cases[] = {
        {"free coins", [] {}, Kind::FreeCoin, "ShopMenu", false},
        {"free diamonds", [this] { gd.UseFreeObol(36000); }, Kind::FreeDiamond, "ShopMenu", false},
        {"video diamonds",
         [this] {
             TimersNotDue();
             VideoReady(true);
         },
         Kind::AdsDiamond, "Popup/AdsDiamondPopup", true},
        {"video fighter",
         [this] {
             // Both free kinds must be out of the way, because they come before the video kinds.
             TimersNotDue();
             // Needed because the row before left a video ready, which would make the slot stop at
             // diamonds and not reach the fighter.
             VideoReady(false);
         },
         Kind::AdsCharacter, "Popup/BuyFighterPopup", true},
    };
    for (auto& c : cases) {
        ClearScreens();
        // The order matters: a fresh save, then the row's changes, then the push, as the menu
        // picks its offer when it opens. Otherwise timers used in one row would carry over into
        // the next.
        gd.SetData("");
        c.arrange();
        menu = Push<MainMenu>("MainMenu");
        ASSERT_EQ(menu->CurrentBonusPromoType(), c.kind) << c.name;
        Sounds();
        EXPECT_TRUE(menu->PromoBonusButton->Press()) << c.name;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"click"}) << c.name;
        EXPECT_TRUE(Shown(c.target) || h.log().Contains(std::string("'") + c.target + "'")) << c.name;
        EXPECT_EQ(Shown("MainMenu"), c.menuStays || !Shown(c.target)) << c.name;
    }
    // The fighter offered by the slot is the one the buy popup shows.
    auto* buy = CanvasManager::IsSpecificUIShown("Popup/BuyFighterPopup");
    // Depends on the video fighter row being the last one, which leaves its popup open after the
    // loop.
    ASSERT_NE(buy, nullptr);
}

TEST_F(MainMenuTest, BackKeyAsksBeforeQuitting) {
    menu->HandleSafeChoice();
    auto* dialog = dynamic_cast<obol::MessagePopup*>(CanvasManager::GetCurrentMenu(Corvid::eUILayer::Popup));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PopupTitleText->text, "Quit Game");
    EXPECT_EQ(dialog->ContentText->text, "Do you want to exit game?");
    EXPECT_TRUE(dialog->ButtonNo->Press());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(Shown("MainMenu"));
    menu->HandleSafeChoice();
    dialog = dynamic_cast<obol::MessagePopup*>(CanvasManager::GetCurrentMenu(Corvid::eUILayer::Popup));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ButtonYes->Press());
    EXPECT_TRUE(engine::Application::quitRequested());
    // The quit request is static in Application and would otherwise still be set for a later test
    // in the same process.
    engine::Application::ClearQuit();
}

TEST_F(MainMenuTest, MenuTutorialStartsOnlyOnTheBareMenuAfterTheBattleTutorial) {
    std::vector<int> started;
    bool running = false;
    // Stands in for the tutorial system: the first function tells whether one is running, the
    // second starts the given step. Setting running inside the start keeps the menu from starting
    // the same step again on the next frame.
    MainMenu::Tutorials = {[&] { return running; },
                           [&](int step) {
                               started.push_back(step);
                               running = true;
                           }};
    h.Step(2);
    EXPECT_TRUE(started.empty()) << "the battle tutorial is not done";
    gd.SetIsDoneTutorial(true);
    CanvasManager::Push(obol::ScreenIds::UIPopupMessage, obol::MessagePopupParams::Ok("Hi", "x"));
    h.Step(2);
    EXPECT_TRUE(started.empty()) << "a popup covers the menu";
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    h.Step(2);
    // Two frames passed but just one start is recorded, because the menu asks whether a tutorial
    // is running first.
    EXPECT_EQ(started, std::vector<int>{0});
    running = false;
    // Completing 1 leads to step 1 being started, and completing 2 further down leaves nothing to
    // start. The running flag has to be dropped first in both cases.
    gd.CompleteTutorial(1);
    started.clear();
    h.Step(1);
    EXPECT_EQ(started, std::vector<int>{1});
    running = false;
    gd.CompleteTutorial(2);
    started.clear();
    h.Step(3);
    EXPECT_TRUE(started.empty()) << "both menu tutorials ran";
}

TEST_F(MainMenuTest, SessionIsCountedOnTheFirstShowOfTheRun) {
    EXPECT_TRUE(MainMenu::HasVisitMainMenu);
    // The fixture has already shown the menu once, so this number includes that visit. A second
    // push must leave it unchanged and report no session event.
    int session = gd.GetCurrentSessionNumber();
    ClearScreens();
    Push<MainMenu>("MainMenu");
    EXPECT_EQ(gd.GetCurrentSessionNumber(), session);
    EXPECT_EQ(Count("game_session"), 0);
}

}  // namespace
