// The development aids: the debug opponent picker (in debug builds only), the frame-time label
// and the debug ray.
#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "tests/menus/MenuFixture.h"
#if OBOL_DEBUG_TOOLS
#include "battle/debug/FPSDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/debug/CheatNPCPopup.h"
#endif

using namespace menutest;

namespace {

// Whatever the build, the component registry knows the development aids exactly when they are
// built in; a release build has none of them.
TEST(DebugTools, RegisteredOnlyWhenBuiltIn) {
    for (const char* type : {"CheatNPCPopup", "DebugRay", "FPSDisplay"})
        EXPECT_EQ(engine::ComponentRegistry::Find(type) != nullptr, OBOL_DEBUG_TOOLS != 0) << type;
    EXPECT_NE(engine::ComponentRegistry::Find("StoryMissionPopup"), nullptr);
}

#if OBOL_DEBUG_TOOLS
using obol::CheatNPCPopup;
using obol::ChooseFighterMenu;

struct CheatPicker : MenuTest {
    CheatNPCPopup* Open() {
        ClearScreens();
        return Push<CheatNPCPopup>(CheatNPCPopup::kIdentifier);
    }
};

TEST_F(CheatPicker, ChosenOpponentFightsOnceAndTheOneSlotStaysTakenUntilCleared) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(ChooseFighterMenu::sSelectCharacters.has_value());
    EXPECT_EQ(*ChooseFighterMenu::sSelectCharacters, std::vector<int>{-1});
    p->OnSelectCharacter(7);
    p->OnSelectCharacter(9);  // the one slot is taken: nothing changes
    EXPECT_EQ(*ChooseFighterMenu::sSelectCharacters, std::vector<int>{7});
    EXPECT_FALSE(p->ButtonCancelCharacter[0]->GetComponent<engine::Image>()->sprite.empty());
    p->ButtonCancelCharacter[0]->Press();  // clears the slot
    EXPECT_EQ(*ChooseFighterMenu::sSelectCharacters, std::vector<int>{-1});
    EXPECT_TRUE(p->ButtonCancelCharacter[0]->GetComponent<engine::Image>()->sprite.empty());
    p->OnSelectCharacter(9);
    p->OkButton->Press();

    // A versus battle from the selection takes the choice once; the next one draws again.
    gd.SetCurrentGameMode(obol::GameMode::VERSUS);
    ClearScreens();
    auto* m = Push<ChooseFighterMenu>("ChooseFighter");
    m->FightButton->Press();
    EXPECT_EQ(obol::GameManager::P2FighterID[0], 9);
    EXPECT_FALSE(ChooseFighterMenu::sSelectCharacters.has_value());
}

TEST_F(CheatPicker, StagesSecondControllerAndCancel) {
    auto* p = Open();
    ASSERT_EQ(p->MapButton.size(), 6u);
    p->MapButton[2]->Press();
    EXPECT_EQ(CheatNPCPopup::sSelectMap, 2);
    p->OnSelectMap(40);  // beyond the stage table: none, yet that button counts as chosen
    EXPECT_EQ(CheatNPCPopup::sSelectMap, -1);
    for (auto& b : p->MapButton) EXPECT_TRUE(b->interactable);
    p->OnSelectMap(5);
    EXPECT_FALSE(p->MapButton[5]->interactable);
    EXPECT_TRUE(p->MapButton[2]->interactable);

    auto colour = [&] { return p->SecondPlayerController->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(colour(), engine::Color(1, 0, 0, 1));
    p->SecondPlayerController->Press();
    EXPECT_TRUE(CheatNPCPopup::s2ndPlayer);
    EXPECT_EQ(colour(), engine::Color(0, 1, 0, 1));

    // One fighter button per table record, the sample hidden.
    EXPECT_FALSE(p->PrefabButtonSelectCharacter->gameObject()->activeSelf());
    p->OnSelectCharacter(3);
    p->BackButton->Press();
    EXPECT_EQ(*ChooseFighterMenu::sSelectCharacters, std::vector<int>{-1});
    EXPECT_EQ(Corvid::CanvasManager::IsSpecificUIShown(CheatNPCPopup::kIdentifier), nullptr);
}

TEST(FrameTimeLabel, SizeAndTextWithoutInfinity) {
    EXPECT_EQ(obol::FPSDisplay::LabelRect({1920, 1080}).height, 27);
    EXPECT_EQ(obol::FPSDisplay::LabelRect({1280, 721}).height, 18);  // integer arithmetic
    EXPECT_EQ(obol::FPSDisplay::LabelRect({1920, 1080}).width, 1920);
    EXPECT_EQ(obol::FPSDisplay::Label(0.0125f), "12.5 ms (80 fps)");
    EXPECT_EQ(obol::FPSDisplay::Label(0), "0.0 ms (- fps)");
}
#endif

}  // namespace
