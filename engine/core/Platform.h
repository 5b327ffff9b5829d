#pragma once
// The backend the loop runs on: sdl (window, renderer, mixer, input) or null (headless).
#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool headless() const = 0;
    /// Pumps OS events into input, the back key and lifecycle notices. Returns false once the
    /// user or the OS asked to quit.
    virtual bool PollEvents() = 0;
    /// Seconds of a monotonic clock.
    virtual double Now() = 0;
    /// Shows the frame that the systems rendered and waits for the target frame rate.
    virtual void EndFrame(int targetFrameRate) = 0;
    /// Writes the last rendered frame as a PNG. Headless backends return false.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

}  // namespace engine
