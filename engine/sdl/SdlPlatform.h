#pragma once
// The SDL backend: a resizable window (1280x720 by default), SDL_Renderer (accelerated when a
// GPU draws for it, else the software one; SDL_RENDER_DRIVER overrides; vsync off), the
// SDL_mixer audio device and SDL device services. PollEvents turns SDL events into keys, pointers, the back key and the pause,
// focus and quit notices. Works under SDL_VIDEODRIVER=offscreen for tests and CI.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;
class SdlAudioDevice;
class SdlDeviceBackend;

struct SdlPlatformOptions {
    int width = 1280;
    int height = 720;
    bool software = false;  ///< use the software renderer even where an accelerated one exists
    bool audio = true;      ///< open the mixer
    std::string title;      ///< empty: the application's product name
    /// Refuse to start on SDL's invisible fallback drivers (offscreen, dummy) unless
    /// SDL_VIDEODRIVER names one: without a display the player would see nothing.
    bool requireDisplay = false;
};

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const SdlPlatformOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// False when the window or renderer could not be made (logged); nothing else works then.
    bool ok() const { return mRenderer != nullptr; }
    /// Not ok because no display was found (requireDisplay); logged.
    bool noDisplay() const { return mNoDisplay; }
    bool headless() const override { return false; }
    bool PollEvents() override;
    double Now() override;
    void EndFrame(int targetFrameRate) override;
    /// Redraws the current state and writes it as a PNG before it is presented.
    bool SaveScreenshot(const std::string& path) override;

    /// Reads the frame drawn last (before EndFrame presents it) as RGBA8.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// The name SDL gives the renderer in use ("software", "opengl", ...).
    std::string rendererName() const;

    SdlRenderDevice* renderDevice() const { return mRender.get(); }

private:
    /// The renderer for the window: the software one when asked for or when no GPU draws for
    /// the accelerated one; `why` says which and why, for the log.
    static SDL_Renderer* CreateRenderer(SDL_Window* window, bool software, std::string& why);
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderDevice> mRender;
    std::unique_ptr<SdlAudioDevice> mAudio;
    std::unique_ptr<SdlDeviceBackend> mDevice;
    double mFrameStart = 0;
    bool mMinimised = false;
    bool mNoDisplay = false;
};

}  // namespace engine
