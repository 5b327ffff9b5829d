#pragma once
// The game's identity, handed to the engine first thing at start (app/main.cpp, and the test
// harness that boots the game).
#include "engine/core/Application.h"

namespace obol {

/// "Obol Arena", its store identifier, the build's version, and the per-user data folder
/// (<user data>/ObolArena/ObolArena, e.g. ~/.local/share/ObolArena/ObolArena on Linux).
engine::AppIdentity GameIdentity();

}  // namespace obol
