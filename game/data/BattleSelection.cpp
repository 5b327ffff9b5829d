/*
 * Holds the run's session, returns it to fresh values in place, and forwards the game mode to
 * GameData, which keeps it.
 */
#include "game/data/BattleSelection.h"

#include "framework/Singleton.h"
#include "game/data/GameData.h"

namespace obol {

GameSession gSession;

CORVID_RUN_STATE("GameSession", [] {
    gSession.battle = BattleSelection{};
    gSession.HasVisitMainMenu = false;
});

GameMode BattleSelection::Mode() {
    return GameData::I().CurrentGameMode();
}

void BattleSelection::SetMode(GameMode mode) {
    GameData::I().SetCurrentGameMode(mode);
}

}  // namespace obol
