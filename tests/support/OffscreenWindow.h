#pragma once
// A real SDL window for tests that look at drawn pixels: software-rendered, without audio, and
// offscreen under CTest (SDL_VIDEODRIVER=offscreen).
#include <memory>

#include "engine/sdl/SdlPlatform.h"

namespace testsupport {

/// Resets the engine, points assets at the source tree and opens a width x height window. The
/// caller checks ok() on the result (false when SDL cannot make the window; logged) and keeps
/// it until after its last Engine::Reset.
std::unique_ptr<engine::SdlPlatform> OpenOffscreenWindow(int width, int height);

class Harness;

/// Opens a width x height window (OpenOffscreenWindow), drops the screen size the canvases
/// kept from an earlier window, boots the game into it (BootGame) and steps until the main
/// menu shows. Null, with the step that failed added to the running test as a failure, when
/// the window cannot be made, the boot fails or the menu never shows. The first launch's
/// privacy notice and battle are left to the caller.
std::unique_ptr<engine::SdlPlatform> BootToTheMainMenuInWindow(Harness& h, int width, int height);

}  // namespace testsupport
