#pragma once
// The window every rendering benchmark draws into: SDL's software renderer, offscreen unless
// SDL_VIDEODRIVER says otherwise, no audio, assets from the source tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"

namespace benchwindow {

/// A width x height window, or null after marking the benchmark skipped.
inline std::unique_ptr<engine::SdlPlatform> Open(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources::SetRoot(std::string(OBOL_SOURCE_DIR) + "/assets");
    engine::SdlPlatformOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.audio = false;
    auto platform = std::make_unique<engine::SdlPlatform>(o);
    if (platform->ok()) return platform;
    state.SkipWithError("no offscreen window");
    return nullptr;
}

}  // namespace benchwindow
