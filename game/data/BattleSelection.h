#pragma once
// BattleSelection: what the coming (or running) battle is, in one record for the run: the
// player's fighter, the opponent, the mode, the story mission and whether the player's fighter
// is a free trial. The screens that choose write it; the VS screen and the battle read it. It is
// never saved; the mode is the one the save file keeps (GameData), read and written through here.
//
// The names the screens have always used stay as aliases of its fields:
// GameManager::P1FighterID / P2FighterID, StoryModeMenu::CurrentMission,
// ChooseFighterMenu::FreeTryAdsActivated, and MainMenu::HasVisitMainMenu (GameSession).
#include <vector>
#include <optional>

#include "game/config/StoryModeMission.h"
#include "game/data/GameEnums.h"

namespace obol {

struct BattleSelection {
    /// The player's fighter and the opponent: one element each, -1 for none.
    std::vector<int> P1FighterID{-1};
    std::vector<int> P2FighterID{-1};
    /// The story mission of the coming or running story battle (unset until one is picked).
    std::optional<StoryModeMission> CurrentMission;
    /// Set when the player watched the free-trial video for a locked fighter.
    bool FreeTryAdsActivated = false;

    /// The game mode of the coming battle (GameData's saved value).
    static GameMode Mode();
    static void SetMode(GameMode mode);
};

/// The run's session values that are never saved.
struct GameSession {
    BattleSelection battle;
    /// False at process start; set the first time the main menu is shown in this run.
    bool HasVisitMainMenu = false;
};

/// The one session of the run. Its fields are aliased by reference from the screens' classes, so
/// it is never replaced: the test reset returns it to these values in place.
extern GameSession gSession;

}  // namespace obol
