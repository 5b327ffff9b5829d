/*
 * Runs engine frames until a quit is requested or the frame limit is reached (a negative limit
 * means none), giving each frame its time step before the platform ends it.
 */
#include "engine/core/GameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace engine {

int GameLoop::Run(Platform& platform, int maxFrames, bool fixedStep) {
    Engine::SetPlatform(&platform);
    int frames = 0;
    double last = platform.Now();
    bool first = true;
    while (!Application::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        double dt;
        if (fixedStep || platform.headless()) {
            dt = kHeadlessStep;
        } else {
            double now = platform.Now();
            // No earlier frame exists to measure from.
            dt = first ? kHeadlessStep : now - last;
            last = now;
        }
        first = false;
        Engine::Frame(dt);
        ++frames;
        platform.EndFrame(Application::targetFrameRate);
    }
    return frames;
}

}  // namespace engine
