/*
 * Opens links, plays a haptic tap and reports screen size and DPI through SDL. The haptic device
 * is looked for at the first tap and kept until destruction. The window and renderer are borrowed,
 * so they must outlive this object.
 */
#include "engine/sdl/SdlDeviceBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlDeviceBackend::~SdlDeviceBackend() {
    if (mHaptic) SDL_HapticClose(mHaptic);
}

bool SdlDeviceBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Device] the system could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void SdlDeviceBackend::HapticLightImpact() {
    ++mPulses;
    if (!mHapticTried) {
        // Set before the attempt, so a failure is neither retried nor logged again on later taps.
        mHapticTried = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            if (SDL_NumHaptics() > 0) {
                mHaptic = SDL_HapticOpen(0);
                if (mHaptic && SDL_HapticRumbleInit(mHaptic) != 0) {
                    // A device that cannot rumble is dropped, so a non-null mHaptic is ready to
                    // play.
                    SDL_HapticClose(mHaptic);
                    mHaptic = nullptr;
                }
            }
        }
        if (!mHaptic) Log::Info("[Device] no haptic device: pulses are counted only");
    }
    if (mHaptic) SDL_HapticRumblePlay(mHaptic, 0.35f, 20);  // a short, light tap
}

Vec2i SdlDeviceBackend::ScreenSize() const {
    int w = 0, h = 0;
    // Output pixels come first; the window size is in points, which differ on HiDPI displays.
    if (mRenderer && SDL_GetRendererOutputSize(mRenderer, &w, &h) == 0) return {w, h};
    if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
    return {w, h};
}

float SdlDeviceBackend::Dpi() const {
    float ddpi = 0;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    // A result of 0 means the DPI is unknown.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
}

}  // namespace engine
