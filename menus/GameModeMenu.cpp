/*
 * Edits a working copy of the game mode and of each mode's difficulty, and writes it to GameData
 * only when Next is pressed; Back leaves the saved choice alone. Awake loads the copy and wires
 * the buttons, then Init selects the current mode, which paints the screen. A selection runs from
 * OnSelectMode to OnSelectDifficult and on to RewardText, so name, difficulty, reward and icon
 * change together.
 */
#include "menus/GameModeMenu.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GameModeMenu)
void GameModeMenu::DescribeFields(engine::ComponentType<GameModeMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("ModeButton", &GameModeMenu::ModeButton)
        .RefList("ModeButtonText", &GameModeMenu::ModeButtonText)
        .Ref("DifficultButton", &GameModeMenu::DifficultButton)
        .Ref("DifficultButtonText", &GameModeMenu::DifficultButtonText)
        .Ref("ModeName", &GameModeMenu::ModeName)
        .Ref("ModeDescription", &GameModeMenu::ModeDescription)
        .Ref("ModeRewardText", &GameModeMenu::ModeRewardText)
        .Ref("ModeRewardImage", &GameModeMenu::ModeRewardImage)
        .Ref("BackButton", &GameModeMenu::BackButton)
        .Ref("NextButton", &GameModeMenu::NextButton)
        .Field("GameModeButtonSprite", &GameModeMenu::GameModeButtonSprite)
        .Field("GameModeTextColor", &GameModeMenu::GameModeTextColor);
}

namespace {
using Corvid::CanvasManager;
constexpr size_t Idx(GameMode m) {
    return static_cast<size_t>(m);
}
const ConfigGameMode* ModeConfig(GameMode m) {
    return GlobalInfo::I().GetConfigGameMode(m);
}
}  // namespace

void GameModeMenu::Awake() {
    GameData& d = GameData::I();
    // Difficulties are loaded for all modes, also those without a button, because Next writes the
    // whole array back.
    for (int m = 0; m < kGameModeCount; ++m)
        mCurrentDifficult[static_cast<size_t>(m)] = d.GetDifficulty(static_cast<GameMode>(m));
    mCurrentGameMode = d.CurrentGameMode();

    // Hiding all buttons first means only those paired with a mode below come back; buttons beyond
    // the list of modes stay hidden.
    for (auto& b : ModeButton) SetShown(b.get(), false);
    for (size_t i = 0; i < ModeButton.size() && i < mAvailableMode.size(); ++i) {
        GameMode mode = mAvailableMode[i];
        engine::Button* b = ModeButton[i].get();
        if (!b) continue;
        SetShown(b, true);
        // Only modes with an existing button enter the map, so StyleModeButton can index
        // ModeButton with the stored position without a range check.
        mModeUIIndex[mode] = static_cast<int>(i);
        if (i < ModeButtonText.size() && ModeButtonText[i]) ModeButtonText[i]->SetText(ToString(mode));
        StyleModeButton(mode, false);
        // The saved mode's label starts in the selected colour; OnSelectMode in Init finishes it.
        if (mode == mCurrentGameMode && GameModeTextColor.size() > 1 && i < ModeButtonText.size() &&
            ModeButtonText[i])
            ModeButtonText[i]->color = GameModeTextColor[1];
        b->onClick.AddListener([this, mode] {
            PlayMenuSound(MenuSoundIndex::CHOOSE);
            OnSelectMode(mode);
        });
    }
    if (DifficultButton) DifficultButton->onClick.AddListener([this] { OnDifficultPressed(); });
    if (NextButton) NextButton->onClick.AddListener([this] { OnNextPressed(); });
    if (BackButton) BackButton->onClick.AddListener([this] { OnBackPressed(); });
}

void GameModeMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Selecting the mode that is already current is intended here: it paints the texts and button
    // states that Awake left open.
    OnSelectMode(mCurrentGameMode);
    AdsManager::I().ShowBanner();
}

void GameModeMenu::HandleSafeChoice() {
    if (BackButton) BackButton->Press();
}

// Index 0 of the sprite and colour lists is the normal look, index 1 the selected one. A mode
// without a button is ignored, and a list too short for the index leaves that part unchanged.
void GameModeMenu::StyleModeButton(GameMode mode, bool selected) {
    auto it = mModeUIIndex.find(mode);
    if (it == mModeUIIndex.end()) return;
    size_t i = static_cast<size_t>(it->second);
    size_t k = selected ? 1 : 0;
    if (engine::Button* b = ModeButton[i].get()) {
        // The selected mode's button cannot be pressed again until another mode is chosen.
        b->SetInteractable(!selected);
        if (k < GameModeButtonSprite.size())
            if (auto* img = b->gameObject()->GetComponent<engine::Image>())
                img->SetSprite(GameModeButtonSprite[k]);
    }
    if (i < ModeButtonText.size() && ModeButtonText[i] && k < GameModeTextColor.size())
        ModeButtonText[i]->color = GameModeTextColor[k];
}

void GameModeMenu::OnSelectMode(GameMode newMode) {
    // The old mode is unstyled before the new one is styled. When both are the same, as in Init,
    // the reverse order would leave the current mode looking unselected.
    StyleModeButton(mCurrentGameMode, false);
    StyleModeButton(newMode, true);
    mCurrentGameMode = newMode;
    // Needs mCurrentGameMode to be set already, since OnSelectDifficult reads the mode from there
    // and stores the difficulty under it.
    OnSelectDifficult(mCurrentDifficult[Idx(newMode)]);
    if (ModeName) ModeName->SetText(std::string(ToString(newMode)) + " MODE");
    const ConfigGameMode* cfg = ModeConfig(newMode);
    if (ModeDescription) ModeDescription->SetText(cfg ? cfg->Description : "");
}

std::string GameModeMenu::RewardText(GameMode mode, GameDifficult d) {
    const ConfigGameMode* cfg = ModeConfig(mode);
    if (!cfg || cfg->Rewards.empty()) return "";
    size_t i = static_cast<size_t>(d);
    if (mode == GameMode::SURVIVAL || mode == GameMode::STORY || i >= cfg->Rewards.size()) return "x???";
    return "x" + std::to_string(cfg->Rewards[i].CurrentAmount());
}

void GameModeMenu::OnSelectDifficult(GameDifficult d) {
    GameMode mode = mCurrentGameMode;
    // Training and story hide the difficulty button, but their stored difficulty still goes
    // through here unchanged.
    bool hasDifficulty = mode != GameMode::TRAINING && mode != GameMode::STORY;
    SetShown(DifficultButton.get(), hasDifficulty);
    if (hasDifficulty && DifficultButtonText)
        DifficultButtonText->SetText(std::string("Difficulty: ") + ToString(d));

    std::string reward = RewardText(mode, d);
    SetShown(ModeRewardText.get(), !reward.empty());
    if (!reward.empty()) {
        if (ModeRewardText) ModeRewardText->SetText(reward);
        const ConfigGameMode* cfg = ModeConfig(mode);
        size_t i = static_cast<size_t>(d);
        // A list shorter than the difficulties is a data error: the row reads "x???" without
        // an icon rather than reading past the list.
        std::string icon;
        if (cfg && i < cfg->Rewards.size()) {
            RewardType type = cfg->Rewards[i].Type();
            const auto& icons = GlobalInfo::I().RewardIcon;
            // A fighter reward or a type past the icon list leaves the name empty, which switches
            // the image off below.
            if (type != RewardType::CHARACTER && static_cast<size_t>(type) < icons.size())
                icon = icons[static_cast<size_t>(type)];
        } else {
            engine::Log::Warning("[GameModeMenu] mode {} has no reward for difficulty {}", ToString(mode),
                                 ToString(d));
        }
        if (ModeRewardImage) {
            ModeRewardImage->SetSprite(icon);
            ModeRewardImage->SetEnabled(!icon.empty());
        }
    }
    // Stored under the mode, so going to another mode and back brings this difficulty up again.
    mCurrentDifficult[Idx(mode)] = d;
}

void GameModeMenu::OnDifficultPressed() {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    // During a running tournament the press only asks the question. The difficulty stays as it is
    // whatever the answer, and the button has to be pressed again to change it.
    if (mCurrentGameMode == GameMode::TOURNAMENT && TournamentManager::I().IsInTournament()) {
        CanvasManager::Push(
            ScreenIds::UIPopupMessage,
            MessagePopupParams::YesNo("Quit Tournament",
                                      "You have to quit Tournament to change difficulty. Are you sure "
                                      "you want to do it?",
                                      {}, [] { TournamentManager::I().ClaimReward(); }));
        return;
    }
    // Steps through the difficulties and wraps round: with three of them, 0 goes to 1, 1 to 2 and
    // 2 back to 0.
    int next = (static_cast<int>(mCurrentDifficult[Idx(mCurrentGameMode)]) + 1) % kGameDifficultCount;
    OnSelectDifficult(static_cast<GameDifficult>(next));
}

void GameModeMenu::OnNextPressed() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameData& d = GameData::I();
    d.SetCurrentGameMode(mCurrentGameMode);
    // The player may have changed difficulties on several modes before settling on one, so all of
    // them are saved, not just the chosen mode's.
    for (int m = 0; m < kGameModeCount; ++m)
        d.SetDifficulty(static_cast<GameMode>(m), mCurrentDifficult[static_cast<size_t>(m)]);
    const char* next = ScreenIds::UIMenuChooseFighter;
    // A tournament in progress goes straight to its own menu and skips the fighter choice; a new
    // one starts with that choice like the other modes. Story has its own menu in either case.
    if (mCurrentGameMode == GameMode::TOURNAMENT && TournamentManager::I().IsInTournament())
        next = ScreenIds::UIMenuTournament;
    else if (mCurrentGameMode == GameMode::STORY)
        next = ScreenIds::UIMenuStoryMode;
    ReplaceWith(next);
}

void GameModeMenu::OnBackPressed() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ReplaceWith(ScreenIds::UIMenuMain);
}

}  // namespace obol
