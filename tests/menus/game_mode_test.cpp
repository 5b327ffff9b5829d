/*
 * Drives the screen where the player picks a game mode and its difficulty. The menu holds the
 * choice itself and redraws name, description, reward and difficulty from it; Next writes it to
 * the save and opens the screen that fits the mode, while Back leaves the save as it was. Reward
 * texts come from the GlobalInfo config, looked up by mode and difficulty. The tournament manager
 * is shared state that changes both where Next leads and what the difficulty button does, so tests
 * set it before they press.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalInfo.h"
#include "game/tournament/TournamentManager.h"
#include "menus/GameModeMenu.h"
#include "menus/MessagePopup.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using Corvid::CanvasManager;
using obol::GameDifficult;
using obol::GameMode;
using obol::GameModeMenu;

namespace {

// Tests find a mode's button through the menu's own mode list, so the order of the buttons may
// change without breaking them.
struct GameModeTest : MenuTest {
    GameModeMenu* Open() {
        ClearScreens();
        return Push<GameModeMenu>("GameModeMenu");
    }
    // The position in the list is also the index into ModeButton. A mode that is not listed gives
    // -1, which callers cast to size_t, so ask only for listed modes.
    static int ButtonOf(GameMode m) {
        for (size_t i = 0; i < GameModeMenu::mAvailableMode.size(); ++i)
            if (GameModeMenu::mAvailableMode[i] == m) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(GameModeTest, NewPlayerStartsOnStoryWithoutADifficulty) {
    auto* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentMode(), GameMode::STORY);
    EXPECT_EQ(menu->ModeName->text, "STORY MODE");
    EXPECT_FALSE(Visible(menu->DifficultButton.get()));
    const char* names[] = {"STORY", "VERSUS", "TOURNAMENT", "SURVIVAL", "TRAINING"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menu->ModeButtonText[static_cast<size_t>(i)]->text, names[i]);
    EXPECT_FALSE(menu->ModeButton[0]->interactable) << "the selected mode's button";
    // Sprite 1 of the pair marks the selected button. The same button also stops taking presses.
    EXPECT_EQ(menu->ModeButton[0]->gameObject()->GetComponent<engine::Image>()->sprite,
              menu->GameModeButtonSprite[1]);
    EXPECT_TRUE(menu->ModeButton[1]->interactable);
}

TEST_F(GameModeTest, TextsRewardsAndDifficultyPerMode) {
    auto* menu = Open();
    struct Case {
        GameMode mode;
        bool difficulty;
        const char* reward;  // at EASY; "" hidden
    } cases[] = {{GameMode::VERSUS, true, nullptr},
                 {GameMode::TOURNAMENT, true, nullptr},
                 {GameMode::SURVIVAL, true, "x???"},
                 {GameMode::TRAINING, false, nullptr},
                 {GameMode::STORY, false, "x???"}};
    for (auto& c : cases) {
        Sounds();
        // Story comes last in the table for a reason: it is selected when the menu opens, and the
        // selected button is not interactable. By its turn another mode is selected, so the press
        // is accepted.
        EXPECT_TRUE(menu->ModeButton[static_cast<size_t>(ButtonOf(c.mode))]->Press());
        EXPECT_EQ(Sounds(), std::vector<std::string>{"choose"});
        std::string name = obol::ToString(c.mode);
        EXPECT_EQ(menu->ModeName->text, name + " MODE");
        const obol::ConfigGameMode* cfg = obol::GlobalInfo::I().GetConfigGameMode(c.mode);
        ASSERT_NE(cfg, nullptr) << name;
        EXPECT_EQ(menu->ModeDescription->text, cfg->Description) << name;
        EXPECT_EQ(Visible(menu->DifficultButton.get()), c.difficulty) << name;
        // A fixed text wins, then an empty reward list gives "" and a hidden label, and otherwise
        // the first reward is used. A first reward of 50 gives "x50".
        std::string want = c.reward               ? c.reward
                           : cfg->Rewards.empty() ? ""
                                                  : "x" + std::to_string(cfg->Rewards[0].CurrentAmount());
        EXPECT_EQ(Visible(menu->ModeRewardText.get()), !want.empty()) << name;
        if (!want.empty()) {
            EXPECT_EQ(menu->ModeRewardText->text, want) << name;
        }
    }
    // Versus cycles EASY -> MEDIUM -> HARD -> EASY, with the reward of each difficulty.
    menu->ModeButton[static_cast<size_t>(ButtonOf(GameMode::VERSUS))]->Press();
    const auto* versus = obol::GlobalInfo::I().GetConfigGameMode(GameMode::VERSUS);
    const char* labels[] = {"Difficulty: MEDIUM", "Difficulty: HARD", "Difficulty: EASY"};
    // Versus is still on EASY here. Press i shows difficulty (i + 1) % 3, so the reward indices
    // run 1, 2, 0 and the third press wraps back to EASY.
    for (int i = 0; i < 3; ++i) {
        Sounds();
        menu->DifficultButton->Press();
        EXPECT_EQ(Sounds(), std::vector<std::string>{"choose"});
        EXPECT_EQ(menu->DifficultButtonText->text, labels[i]);
        EXPECT_EQ(menu->ModeRewardText->text,
                  "x" + std::to_string(versus->Rewards[static_cast<size_t>((i + 1) % 3)].CurrentAmount()));
    }
}

TEST_F(GameModeTest, RewardListsShorterThanTheDifficultiesRead_x___) {
    auto* global = &obol::GlobalInfo::I();
    auto shortList = std::make_shared<obol::ConfigGameMode>();
    shortList->Description = "d";
    shortList->Rewards = {obol::RewardData(obol::RewardType::DIAMOND, 9)};
    global->_ConfigGameMode[static_cast<size_t>(GameMode::VERSUS)] = shortList;
    EXPECT_EQ(GameModeMenu::RewardText(GameMode::VERSUS, GameDifficult::EASY), "x9");
    EXPECT_EQ(GameModeMenu::RewardText(GameMode::VERSUS, GameDifficult::HARD), "x???");
    // An empty list is different from a short one. It yields an empty text, and the label is
    // hidden, not filled with question marks.
    auto none = std::make_shared<obol::ConfigGameMode>();
    global->_ConfigGameMode[static_cast<size_t>(GameMode::TRAINING)] = none;
    EXPECT_EQ(GameModeMenu::RewardText(GameMode::TRAINING, GameDifficult::EASY), "");
    auto* menu = Open();
    menu->OnSelectMode(GameMode::VERSUS);
    menu->OnSelectDifficult(GameDifficult::HARD);
    EXPECT_EQ(menu->ModeRewardText->text, "x???");
    // With no reward to show, the picture is switched off while the text stays.
    EXPECT_FALSE(menu->ModeRewardImage->enabled());
    menu->OnSelectMode(GameMode::TRAINING);
    EXPECT_FALSE(Visible(menu->ModeRewardText.get()));
}

TEST_F(GameModeTest, NextSavesAndOpensEachModesScreen) {
    struct Case {
        GameMode mode;
        bool inTournament;
        const char* target;
    } cases[] = {
        {GameMode::STORY, false, "StoryModeMenu"},      {GameMode::VERSUS, false, "ChooseFighter"},
        {GameMode::TOURNAMENT, false, "ChooseFighter"}, {GameMode::TOURNAMENT, true, "TournamentMenu"},
        {GameMode::SURVIVAL, false, "ChooseFighter"},   {GameMode::TRAINING, false, "ChooseFighter"}};
    for (auto& c : cases) {
        obol::TournamentManager::I().SetData("");
        // Done before the menu opens. Being in a tournament sends Next to TournamentMenu;
        // otherwise the same mode goes to ChooseFighter.
        if (c.inTournament) obol::TournamentManager::I().EnterTournament({0});
        auto* menu = Open();
        menu->OnSelectMode(c.mode);
        // Changes the difficulty of survival alone. The check after the loop reads it back, which
        // shows that the later training row did not disturb it.
        if (c.mode == GameMode::SURVIVAL) menu->OnSelectDifficult(GameDifficult::HARD);
        h.log().Clear();
        Sounds();
        EXPECT_TRUE(menu->NextButton->Press());
        // Looks at the first sound only, since the screen that opens may add sounds of its own.
        EXPECT_EQ(Sounds().front(), "click");
        EXPECT_EQ(gd.CurrentGameMode(), c.mode);
        EXPECT_TRUE(Shown(c.target) || h.log().Contains(std::string("'") + c.target + "'")) << c.target;
        // The menu closes only if its target really opened, so a failed push does not leave the
        // player without a screen.
        EXPECT_EQ(Shown("GameModeMenu"), !Shown(c.target));
    }
    EXPECT_EQ(gd.GetDifficulty(GameMode::SURVIVAL), GameDifficult::HARD);
}

TEST_F(GameModeTest, BackDiscardsChangesFromTheSave) {
    auto* menu = Open();
    menu->OnSelectMode(GameMode::VERSUS);
    // Moves versus to MEDIUM in the menu alone; the save must still say EASY after going back.
    menu->DifficultButton->Press();
    Sounds();
    menu->HandleSafeChoice();
    EXPECT_EQ(Sounds().front(), "back");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(gd.CurrentGameMode(), GameMode::STORY);
    EXPECT_EQ(gd.GetDifficulty(GameMode::VERSUS), GameDifficult::EASY);
    // The cached screen still shows its own last choice.
    menu = Push<GameModeMenu>("GameModeMenu");
    EXPECT_EQ(menu->CurrentMode(), GameMode::VERSUS);
    EXPECT_EQ(menu->DifficultButtonText->text, "Difficulty: MEDIUM");
}

TEST_F(GameModeTest, DifficultyDuringATournamentAsksToQuitIt) {
    auto& tm = obol::TournamentManager::I();
    tm.EnterTournament({0});
    auto* menu = Open();
    menu->OnSelectMode(GameMode::TOURNAMENT);
    // During a tournament the button does not cycle. It asks first, and the label stays at EASY
    // whichever answer is given.
    menu->DifficultButton->Press();
    auto* dialog = dynamic_cast<obol::MessagePopup*>(CanvasManager::GetCurrentMenu(Corvid::eUILayer::Popup));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PopupTitleText->text, "Quit Tournament");
    dialog->ButtonNo->Press();
    EXPECT_TRUE(tm.IsInTournament());
    EXPECT_EQ(menu->DifficultButtonText->text, "Difficulty: EASY");
    menu->DifficultButton->Press();
    // The second press opens a new question, so the dialog is looked up again instead of using the
    // pointer to the closed one.
    dialog = dynamic_cast<obol::MessagePopup*>(CanvasManager::GetCurrentMenu(Corvid::eUILayer::Popup));
    ASSERT_NE(dialog, nullptr);
    dialog->ButtonYes->Press();
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_EQ(menu->DifficultButtonText->text, "Difficulty: EASY") << "the press only left the tournament";
    // With the tournament left, the same button cycles again, from EASY to MEDIUM.
    menu->DifficultButton->Press();
    EXPECT_EQ(menu->DifficultButtonText->text, "Difficulty: MEDIUM");
}

}  // namespace
