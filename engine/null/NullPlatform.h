#pragma once
// Headless backend: no window, no events, a clock that advances a fixed 1/45 s per frame so
// that runs are deterministic.
#include "engine/core/Platform.h"

namespace engine {

class NullPlatform : public Platform {
public:
    bool headless() const override { return true; }
    bool PollEvents() override { return true; }
    double Now() override { return mNow; }
    void EndFrame(int /*targetFrameRate*/) override { mNow += 1.0 / 45.0; }

private:
    double mNow = 0;
};

}  // namespace engine
