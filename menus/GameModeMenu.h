#pragma once
// GameModeMenu ("GameModeMenu", Menu layer): picks the mode and, where it has one, the
// difficulty; shows the mode's description and the reward of a won match, and leads on to the
// mode's next screen. The saved mode and difficulties are read once, when the screen wakes;
// choices are saved only on Next, so Back leaves the saved data as it was.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/GameEnums.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace obol {

class GameModeMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(GameModeMenu)
  public:
    /// The offered modes in button order.
    static constexpr std::array<GameMode, kGameModeCount> mAvailableMode{
        GameMode::STORY, GameMode::VERSUS, GameMode::TOURNAMENT, GameMode::SURVIVAL, GameMode::TRAINING};

    std::vector<engine::Ref<engine::Button>> ModeButton;
    std::vector<engine::Ref<engine::Text>> ModeButtonText;
    engine::Ref<engine::Button> DifficultButton;
    engine::Ref<engine::Text> DifficultButtonText;
    engine::Ref<engine::Text> ModeName;
    engine::Ref<engine::Text> ModeDescription;
    engine::Ref<engine::Text> ModeRewardText;
    engine::Ref<engine::Image> ModeRewardImage;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> NextButton;
    /// [0] a mode button not selected, [1] selected (sprite paths).
    std::vector<std::string> GameModeButtonSprite;
    /// [0] label of a mode not selected, [1] selected.
    std::vector<engine::Color> GameModeTextColor;

    void Awake() override;
    void Init(const Corvid::UIParams& initParams) override;
    void HandleSafeChoice() override;

    void OnSelectMode(GameMode newMode);
    void OnSelectDifficult(GameDifficult newDifficulty);
    void OnDifficultPressed();
    void OnNextPressed();
    void OnBackPressed();

    GameMode CurrentMode() const { return mCurrentGameMode; }
    GameDifficult CurrentDifficulty(GameMode mode) const {
        return mCurrentDifficult[static_cast<size_t>(mode)];
    }
    /// The reward label's text for a mode at a difficulty: "x" + amount, "x???" where the mode
    /// keeps its reward hidden or the data has none for that difficulty; "" when the mode lists
    /// no rewards at all (the label is hidden).
    static std::string RewardText(GameMode mode, GameDifficult d);

  private:
    void StyleModeButton(GameMode mode, bool selected);
    GameMode mCurrentGameMode = GameMode::STORY;
    std::array<GameDifficult, kGameModeCount> mCurrentDifficult{};
    std::map<GameMode, int> mModeUIIndex;
};

}  // namespace obol
