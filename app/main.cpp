// Obol Arena: hands the game's identity and controls to the engine, reads the flags, picks the
// backend, loads scene 0 and runs the loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchControls.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkThread.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/InputScript.h"
#include "fighters/input/FightControls.h"
#include "game/GameIdentity.h"

int main(int argc, char** argv) {
    using namespace engine;
    Application::SetIdentity(obol::GameIdentity());
    TouchControls::Configure(obol::FightControls());

    CommandLine cl = LaunchOptions::Parse(argc, argv);
    if (!cl.run) {
        std::fputs(cl.output.c_str(), stdout);
        std::fputs(cl.error.c_str(), stderr);
        return cl.exitCode;
    }
    LaunchOptions& opts = Application::options();
    opts = cl.options;
    Random::Seed(opts.hasSeed ? opts.seed : 20261227u);

    // A script that cannot be read is a bad value, like a bad flag: it is refused before start.
    std::vector<InputScript::Command> script;
    if (!opts.inputScript.empty()) {
        std::string error;
        if (!InputScript::Load(opts.inputScript, script, error)) {
            std::fprintf(stderr, "--input-script: %s\n", error.c_str());
            return 2;
        }
    }

    // The real window unless --headless. Without a display SDL would fall back to an invisible
    // window that runs for ever: that is refused unless SDL_VIDEODRIVER=offscreen asks for it.
    std::unique_ptr<Platform> platform;
    if (opts.headless) {
        platform = std::make_unique<NullPlatform>();
    } else {
        SdlPlatformOptions so;
        so.requireDisplay = true;
        auto sdl = std::make_unique<SdlPlatform>(so);
        if (!sdl->ok()) {
            if (!sdl->noDisplay())
                Log::Error("[main] no window could be opened; run with --headless for a run without one");
            return 1;
        }
        platform = std::move(sdl);
    }
    // Headless, and whenever a script plays (its waits and presses count frames, so a window
    // must not let the machine's speed move the fight), the game keeps its own clock: 1/45 s a
    // frame, and what the SDK threads hand the game lands on frames of that clock. A run with a
    // seed then repeats exactly, screenshots included.
    const bool gameClock = opts.headless || !opts.inputScript.empty();
    if (gameClock) sdk::SdkThread::SetClock(sdk::SdkClock::Frames);
    if (!SceneManager::LoadScene(0)) {
        Log::Error("[main] scene 0 could not be loaded");
        return 1;
    }
    if (!opts.inputScript.empty()) InputScript::I().Run(std::move(script));
    GameLoop::Run(*platform, opts.frames, gameClock);
    Engine::BroadcastQuit();
    if (!opts.screenshot.empty() && !platform->SaveScreenshot(opts.screenshot))
        Log::Warning("[main] no screenshot written: this backend renders nothing");
    const int exitCode = InputScript::I().exitCode();  // 3 when a scripted wait or tap failed
    InputScript::I().Stop();
    Engine::Reset();
    sdk::Sdk::Shutdown();  // no SDK thread may still run while static objects are destroyed
    return exitCode;
}
