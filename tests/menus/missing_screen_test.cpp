// A screen that leads on to a screen the game does not have leaves the player where they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "menus/MainMenu.h"
#include "tests/support/GameBoot.h"

namespace fs = std::filesystem;
using namespace testsupport;
using Corvid::CanvasManager;
using Corvid::eUILayer;
using obol::ScreenIds;

namespace {

/// The real game on a copy of the assets (links) that lacks the mode selection and the shop.
struct MissingScreenTest : ::testing::Test {
    Harness h;
    // Temporary asset folder, made in SetUp and deleted in TearDown.
    std::string root;

    void SetUp() override {
        root = Harness::MakeTempDir("obol-assets-missing");
        const fs::path assets = fs::path(Harness::SourceDir()) / "assets";
        // File names of the two screens to leave out, spelled as they stand in the assets' UI
        // folder.
        const std::set<std::string> left = {std::string(ScreenIds::UIMenuGameMode) + ".json",
                                            std::string(ScreenIds::UIMenuShop) + ".json"};
        // Everything at the top level is linked whole except UI. That one becomes a real folder
        // with a link for each entry, since a link to the whole folder would bring the two
        // left-out screens back.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "UI")
                fs::create_directory_symlink(e.path(), fs::path(root) / e.path().filename());
        fs::create_directory(fs::path(root) / "UI");
        for (const auto& e : fs::directory_iterator(assets / "UI"))
            if (!left.contains(e.path().filename().string()))
                fs::create_symlink(e.path(), fs::path(root) / "UI" / e.path().filename());
        // The root is switched and the cache emptied before the game boots, so a template loaded
        // earlier from the full assets cannot stand in for a missing one.
        engine::Resources::SetRoot(root);
        engine::Resources::ClearCache();
        ASSERT_TRUE(BootGame(h));
        ASSERT_TRUE(h.StepUntil(
            [] { return CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain) != nullptr; }, 60));
        h.Step(3);
        ASSERT_TRUE(StayOnTheMenus(h));
        // Popups opened during start-up go now, because the test later compares the whole popup
        // layer with a single entry.
        CanvasManager::PopAllLayer(eUILayer::Popup);
    }
    void TearDown() override {
        // The game state goes first, while its assets are still in place. remove_all deletes the
        // links themselves and does not follow them, so the real assets stay.
        ResetGameProcessState();
        engine::Resources::ClearCache();
        fs::remove_all(root);
    }
};

TEST_F(MissingScreenTest, FightAndShopKeepTheMainMenuAndItsPopupsAndLogOnce) {
    auto* menu = dynamic_cast<obol::MainMenu*>(CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain));
    ASSERT_NE(menu, nullptr);
    // An open popup is the witness that a failed change of screen does not clear the popup layer
    // on its way.
    Corvid::BaseUIMenu* note =
        CanvasManager::Push(ScreenIds::UIPopupMessage, obol::MessagePopupParams::Ok("Note", "still here"));
    ASSERT_NE(note, nullptr);
    // Start is pressed twice and Shop once, so the single log line per screen also covers a
    // repeated attempt.
    for (engine::Button* b : {menu->StartButton.get(), menu->ShopButton.get(), menu->StartButton.get()}) {
        ASSERT_NE(b, nullptr);
        // The press itself is accepted; only the screen it leads to is absent.
        EXPECT_TRUE(b->Press());
        h.Step();
    }
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), menu);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    // Comparing the full list rules out both a closed note and an additional popup.
    EXPECT_EQ(CanvasManager::OpenedScreens(eUILayer::Popup), (std::vector<Corvid::BaseUIMenu*>{note}));
    EXPECT_EQ(h.log().Count("no screen template for 'GameModeMenu'"), 1);
    EXPECT_EQ(h.log().Count("no screen template for 'ShopMenu'"), 1);
}

}  // namespace
