// Every menu screen drawn offscreen at 1280x720 and at a tall phone's 2400x1080, from a booted
// game: each must load with every template reference resolved and draw. The pictures are
// written to build/<preset>/screens/ for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/AdsMessagePopup.h"
#include "menus/CasinoMenu.h"
#include "menus/FighterMessagePopup.h"
#include "menus/MenuUtil.h"
#include "menus/ShopMenu.h"
#include "menus/StoryModeMenu.h"
#include "menus/TournamentMenu.h"
#include "tests/support/GameBoot.h"
#include "tests/support/OffscreenWindow.h"

using namespace testsupport;
using Corvid::CanvasManager;

namespace {

// The id is what CanvasManager is asked to push; the file is the start of the picture's name,
// before the size is added.
struct Shot {
    const char* id;
    const char* file;
};

// The order shapes the pictures. Popups are drawn over the menu left by an earlier entry, so
// Casino10XSpinPopup follows CasinoMenu and SuggestCharacterPopup follows ShopMenu. Moving an
// entry changes what is seen behind it.
const Shot kShots[] = {
    {"FlashScreen", "splash"},
    {"MainMenu", "main_menu"},
    {"GameModeMenu", "game_mode"},
    {"StoryModeMenu", "story_map"},
    {"ChooseFighter", "choose_fighter"},
    {"PreBattle", "vs_screen"},
    {"Popup/BuyFighterPopup", "buy_fighter"},
    {"Popup/MessagePopup", "message"},
    {"Popup/RewardPopup", "reward"},
    {"Popup/AdsMessagePopup", "ads_message"},
    {"Popup/FighterMessagePopup", "fighter_message"},
    {"Popup/PolicyPopup", "policy"},
    {"Popup/DailyTaskPopup", "daily_task"},
    {"Popup/DailyGiftPopup", "daily_gift"},
    {"Popup/SettingPopup", "settings"},
    {"Popup/RatePopup", "rate"},
    {"Popup/ControlPopup", "controls"},
    {"Popup/BoosterPopup", "booster"},
    {"ShopMenu", "shop_money"},
    {"Popup/SuggestCharacterPopup", "suggest_fighter"},
    {"TournamentMenu", "tournament"},
    {"CasinoMenu", "casino"},
    {"Popup/Casino10XSpinPopup", "casino_10x"},
    {"Popup/AdsGiftPopup", "ads_gift"},
    {"Popup/AdsDiamondPopup", "ads_diamond"},
    {"Popup/GoldIAPPopup", "gold_iap"},
    {"Popup/DiamondIAPPopup", "diamond_iap"},
    {"IAPStoreMenu", "iap_store"},
};

// Boots once, then takes all pictures in that one game, so progress and currency carry over from
// screen to screen. It returns void because the ASSERT macros leave the function with a plain
// return.
void ShootAll(int w, int h) {
    Harness harness;
    auto window = BootToTheMainMenuInWindow(harness, w, h);
    ASSERT_TRUE(window);
    ASSERT_TRUE(StayOnTheMenus(harness));
    // Some progress so the map and the grid show their states.
    obol::GameData::I().AddSoftCurrency(1250);
    obol::GameData::I().AddHardCurrency(40);
    // The same number is used for the map click further down, so the mission popup opens on the
    // node that this progress reaches.
    obol::GameData::I().SetStoryModeProgress(8);
    std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    // Must come before the first picture is saved. A directory that already exists is not an
    // error.
    std::filesystem::create_directories(dir);
    for (const Shot& s : kShots) {
        CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        // With start position 0, rfind can match only at the very beginning, so this is a prefix
        // test: "Popup/RatePopup" gives 0, "ShopMenu" gives npos.
        bool popup = std::string(s.id).rfind("Popup/", 0) == 0;
        if (!popup) {
            // A full screen starts from empty layers, while a popup keeps the menu below it as its
            // backdrop.
            CanvasManager::PopAllLayer(Corvid::eUILayer::Menu);
            CanvasManager::PopAllLayer(Corvid::eUILayer::Background);
        }
        // Cleared before the push, so the check for "UI/" lines covers this screen's loading and
        // not that of the one before.
        harness.log().Clear();
        Corvid::BaseUIMenu* m = nullptr;
        // Screens that need content get their parameters in this chain; the last branch pushes the
        // rest with none.
        if (std::string(s.id) == "Popup/BuyFighterPopup")
            m = CanvasManager::Push(s.id, obol::BuyFighterPopupParams{4, {}});
        else if (std::string(s.id) == "Popup/MessagePopup")
            m = CanvasManager::Push(
                s.id, obol::MessagePopupParams::YesNo("Quit Game", "Do you want to exit game?", {}, [] {}));
        else if (std::string(s.id) == "Popup/AdsMessagePopup") {
            m = CanvasManager::Push(
                s.id, obol::AdsMessagePopupParams{"ADS", "Watch Ads Video to x2 reward!", {}, [] {}});
            // The reward is set after the push, on the live popup. A failed push gives null, which
            // the cast passes on, so it is reported by the assertion after the chain and does not
            // crash here.
            if (auto* ads = dynamic_cast<obol::AdsMessagePopup*>(m))
                ads->SetReward(obol::RewardType::OBOL, 300);
        } else if (std::string(s.id) == "Popup/FighterMessagePopup") {
            m = CanvasManager::Push(
                s.id, obol::MessagePopupParams::Ok("NEW FIGHTER", "Come back tomorrow for another trial!"));
            if (auto* f = dynamic_cast<obol::FighterMessagePopup*>(m)) f->SetCharacter(7);
        } else if (std::string(s.id) == "Popup/SuggestCharacterPopup") {
            obol::SuggestCharacterPopupParams p;
            // One fighter each for soft currency, diamonds and videos, so the popup has three
            // price types to draw. The records are copied into the parameters.
            for (int id : {4, 8, 5}) p.fighters.push_back(*obol::FighterRecord(id));
            m = CanvasManager::Push(s.id, p);
        } else if (std::string(s.id) == "TournamentMenu") {
            // Enters and wins one match before the push, so the screen opens on a tournament that
            // is already under way.
            obol::TournamentManager::I().EnterTournament({0});
            obol::TournamentManager::I().OnMatchResult(true);
            m = CanvasManager::Push(s.id);
        } else if (std::string(s.id) == "Popup/RewardPopup")
            m = CanvasManager::Push(s.id, obol::RewardPopupParams{obol::RewardType::OBOL, 300, {}});
        else if (std::string(s.id) == "Popup/Casino10XSpinPopup") {
            // Ten prizes of mixed types, with amounts from 1 to 100, so that short and long
            // numbers are both drawn.
            obol::Casino10XSpinPopupParams p;
            for (auto [type, amount] : {std::pair{obol::RewardType::OBOL, 20}, {obol::RewardType::DIAMOND, 5},
                                        {obol::RewardType::CHARACTER, 15}, {obol::RewardType::OBOL, 10},
                                        {obol::RewardType::DIAMOND, 25}, {obol::RewardType::CUSTOM, 1},
                                        {obol::RewardType::OBOL, 30}, {obol::RewardType::OBOL, 100},
                                        {obol::RewardType::DIAMOND, 100}, {obol::RewardType::OBOL, 10}})
                p.prizes.push_back({type, amount});
            m = CanvasManager::Push(s.id, p);
            harness.Step(140);  // the prizes pop in one after another
        } else
            m = CanvasManager::Push(s.id);
        // One check for every branch above. From here on m is valid, which the casts below rely
        // on.
        ASSERT_NE(m, nullptr) << s.id;
        // The size in the name keeps the two runs apart: "_1280x720.png" and "_2400x1080.png".
        std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        if (std::string(s.id) == "StoryModeMenu") {
            // The map itself, then the mission popup over it.
            harness.Step(4);
            EXPECT_TRUE(window->SaveScreenshot(dir + "/story_nodes" + suffix));
            // Opens the mission popup after the bare map has been saved, so the entry's regular
            // picture, story_map, shows both.
            dynamic_cast<obol::StoryModeMenu*>(m)->OnMapClicked(8);
        }
        if (std::string(s.id) == "ShopMenu") {
            // The Heroes tab, then the Money tab.
            harness.Step(4);
            EXPECT_TRUE(window->SaveScreenshot(dir + "/shop_heroes" + suffix));
            // The regular picture of this entry is shop_money, so the tab must change before the
            // shared code below saves it.
            dynamic_cast<obol::ShopMenu*>(m)->ChangeTab(obol::eShopMenuType::Money);
        }
        if (std::string(s.id) == "TournamentMenu") {
            // Under way, then decided by a loss in the next match.
            harness.Step(4);
            EXPECT_TRUE(window->SaveScreenshot(dir + "/tournament_running" + suffix));
            // The screen was opened before this result, so Init is called again to make it show
            // the lost tournament.
            obol::TournamentManager::I().OnMatchResult(false);
            dynamic_cast<obol::TournamentMenu*>(m)->Init({});
        }
        harness.Step(4);
        // A logged line with "UI/" anywhere in it fails the screen. The log still holds the lines
        // from the push and from the extra popup, tab or Init above, so those are checked as well.
        for (const auto& line : harness.log().Lines()) {
            EXPECT_EQ(line.find("UI/"), std::string::npos) << s.id << ": " << line;
        }
        std::string out = dir + "/" + s.file + suffix;
        EXPECT_TRUE(window->SaveScreenshot(out)) << out;
        // The cast is null for the other screens, so the spin pictures are taken for the wheel
        // alone, after its picture at rest.
        if (auto* wheel = dynamic_cast<obol::CasinoMenu*>(m)) {
            // Mid-spin: the wheel has turned and keeps turning.
            ASSERT_TRUE(wheel->FreeButton->Press());
            harness.Step(50);
            EXPECT_TRUE(wheel->IsSpinning());
            EXPECT_TRUE(window->SaveScreenshot(dir + "/casino_spin" + suffix));
            // Waits for the wheel to stop by itself, with 400 steps as the limit so that a wheel
            // that keeps turning fails the test instead of hanging it.
            ASSERT_TRUE(harness.StepUntil([wheel] { return !wheel->IsSpinning(); }, 400));
            // Gives the prize time to appear. A popup that it opens is closed at the top of the
            // next round of the loop.
            harness.Step(20);
            EXPECT_TRUE(window->SaveScreenshot(dir + "/casino_prize" + suffix));
        }
    }
    // Each run boots its own game, so the game's process-wide state and then the engine are reset
    // for whatever runs next in this process.
    ResetGameProcessState();
    engine::Engine::Reset();
}

// The plain 16:9 shape, about 1.78 times as wide as high.
TEST(MenuScreenshots, EveryScreenAt1280x720) {
    ShootAll(1280, 720);
}
// At about 2.22 times as wide as high, this shows how the layouts spread on a much wider screen
// than in the first run.
TEST(MenuScreenshots, EveryScreenAt2400x1080) {
    ShootAll(2400, 1080);
}

}  // namespace
