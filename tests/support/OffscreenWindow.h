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

}  // namespace testsupport
