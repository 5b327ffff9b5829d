// Obol Arena: parses the flags, picks the backend, loads scene 0 and runs the loop.
#include <cstdio>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    using namespace engine;
    LaunchOptions& opts = Application::options();
    opts = LaunchOptions::Parse(argc, argv);
    for (auto& u : opts.unknown) Log::Warning("[main] unknown argument ignored: {}", u);
    Random::Seed(opts.hasSeed ? opts.seed : 20261227u);

    // The real window unless --headless; SDL_VIDEODRIVER=offscreen renders without a display.
    std::unique_ptr<Platform> platform;
    if (opts.headless) {
        platform = std::make_unique<NullPlatform>();
    } else {
        auto sdl = std::make_unique<SdlPlatform>();
        if (!sdl->ok()) {
            Log::Error("[main] no window could be opened; run with --headless for a run without one");
            return 1;
        }
        platform = std::move(sdl);
    }
    if (!SceneManager::LoadScene(0)) {
        Log::Error("[main] scene 0 could not be loaded");
        return 1;
    }
    GameLoop::Run(*platform, opts.frames);
    Engine::BroadcastQuit();
    if (!opts.screenshot.empty() && !platform->SaveScreenshot(opts.screenshot))
        Log::Warning("[main] no screenshot written: this backend renders nothing");
    Engine::Reset();
    sdk::Sdk::Shutdown();  // no SDK thread may still run while static objects are destroyed
    return 0;
}
