#pragma once
// Boots the real game headless: scene 0 with its managers, the real assets and a fresh (or
// given) data folder. Resets the run-wide state that a process restart would reset.
#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "tests/support/Harness.h"

namespace obol {
class BattleManager;
}

namespace testsupport {

/// Clears what survives Engine::Reset inside one process (plain singletons, static flags,
/// cached tables) so that a boot behaves like a new launch.
void ResetGameProcessState();

/// Loads scene 0 (the managers start on the first frame). As in the headless program, the SDK
/// threads deliver on frames of the game's clock (SdkClock::Frames) until the next Harness.
bool BootGame(Harness& h);

/// A first launch shows its privacy notice over the main menu, and goes on into the story's first
/// battle once the notice is accepted. Called once the menu has shown: waits a few frames for the
/// notice and taps its OK. Returns false when no notice shows.
bool AcceptThePrivacyNotice(Harness& h);

/// A first launch goes on from the main menu into the story's first battle through the VS screen.
/// Tests of the menus call this once the menu has shown: the privacy notice is accepted and the
/// VS screen that follows is closed, which calls its battle off. Returns false if a battle scene
/// (loaded or loading) or a battle controller is left.
bool StayOnTheMenus(Harness& h);

/// Boots the game (BootGame), runs until the main menu shows and keeps the first launch's battle
/// out (StayOnTheMenus). Returns false when the menu never shows or a battle scene stays.
bool BootToTheMenus(Harness& h);

/// Enters a battle as the VS screen hands one over, without that screen: every screen closed,
/// the tutorials counted as done, `mode` and the fighters `p1` (the player) and `p2` set, the
/// battle scene loaded additively and one frame run, so that its objects are awake. Returns the
/// scene's battle controller, not yet started (the caller runs StartActionPhase, or InitBattle
/// and pushes the HUD), or null when the scene did not load.
obol::BattleManager* EnterBattle(Harness& h, obol::GameMode mode, int p1, int p2);

/// The decoded main save file of the harness's data folder, or "" when absent/unreadable.
std::string ReadMainSave(const Harness& h);

/// Menu sounds started since the last call, by clip name ("click", "back", ...); empty without
/// the null audio device.
std::vector<std::string> TakeMenuSounds();

/// Frames of 1/45 s in the given seconds, rounded up.
int FramesFor(double seconds);

}  // namespace testsupport
