#pragma once
// The outer loop shared by the game and the tools: frames until quit or the frame limit.
#include "engine/core/Application.h"

namespace engine {

class Platform;

class GameLoop {
public:
    /// Runs frames on the platform. Headless platforms step exactly 1/45 s per frame, and so do
    /// real ones when `fixedStep` is set (a window still paces the frames at the target rate);
    /// otherwise a real one measures the time since the previous frame. Returns the number of
    /// frames run.
    static int Run(Platform& platform, int maxFrames, bool fixedStep = false);
    static constexpr double kHeadlessStep = 1.0 / 45.0;
};

}  // namespace engine
