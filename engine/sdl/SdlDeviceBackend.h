#pragma once
// Device services on SDL: SDL_OpenURL, SDL haptics where a device has them, the renderer's
// output size and the display's DPI.
#include "engine/device/Device.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_Haptic;

namespace engine {

class SdlDeviceBackend : public DeviceBackend {
public:
    SdlDeviceBackend(SDL_Window* window, SDL_Renderer* renderer) : mWindow(window), mRenderer(renderer) {}
    ~SdlDeviceBackend() override;
    bool OpenURL(const std::string& url) override;
    void HapticLightImpact() override;
    Vec2i ScreenSize() const override;
    float Dpi() const override;
    int hapticPulses() const { return mPulses; }

private:
    SDL_Window* mWindow;
    SDL_Renderer* mRenderer;
    _SDL_Haptic* mHaptic = nullptr;
    bool mHapticTried = false;
    int mPulses = 0;
};

}  // namespace engine
