#pragma once
// The game program played headless from a script in tests/scripts, and what it leaves behind:
// the battle controller's end-of-battle lines, the save's player record and the analytics file.
#include <future>
#include <string>
#include <vector>

#include "engine/resources/JsonTypes.h"
#include "tests/app/ProgramRun.h"

namespace apptest {

/// The device id every scripted run uses (it keys the save cipher).
inline constexpr const char* kScriptDeviceId = "script-test";

/// A fresh data folder holding only a returning player's save: the tutorials done, three matches
/// played and a fighter taken into battle before (without one, a record of this version reads as
/// a first launch), everything else at its default.
std::string ReturningPlayerDir(const std::string& prefix);

/// Runs the game headless on `dataDir` with tests/scripts/`script` (at most 600 s: a debug build
/// on a loaded machine is slow).
Outcome PlayScript(const std::string& script, const std::string& dataDir, int seed);
/// PlayScript started on another thread, so that independent runs overlap.
std::future<Outcome> PlayScriptAsync(const std::string& script, const std::string& dataDir, int seed);
/// The same in an invisible window (SDL's offscreen driver), started in `dataDir`, where the
/// script's screenshots are written; on another thread.
std::future<Outcome> PlayScriptInWindowAsync(const std::string& script, const std::string& dataDir, int seed);

/// The battle controller's end-of-battle lines ("win after 21.533 s of fight, HP left ...").
std::vector<std::string> BattleEndings(const std::string& output);

/// A record of the main save file ("SaveGameData", the player's; "tournament", ...), or null when
/// it cannot be read.
engine::json SavedRecord(const std::string& dataDir, const std::string& key = "SaveGameData");

/// The analytics events of the data folder named `event` ("WIN", "LOSE", ...), each as its
/// parameters object.
std::vector<engine::json> AnalyticsEvents(const std::string& dataDir, const std::string& event);

}  // namespace apptest
