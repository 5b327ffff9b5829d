#pragma once
// Headless backend: no window, no events, a clock that advances a fixed 1/45 s per frame so
// that runs are deterministic. It installs the null render, audio and device backends, which
// draw and play nothing but keep observable state (draw counts, what plays at which volume,
// URLs opened, haptic pulses), and registers the render, audio and input systems.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Platform.h"
#include "engine/device/Device.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class NullPlatform : public Platform {
public:
    NullPlatform();
    ~NullPlatform() override;
    NullPlatform(const NullPlatform&) = delete;
    NullPlatform& operator=(const NullPlatform&) = delete;

    bool headless() const override { return true; }
    bool PollEvents() override { return true; }
    double Now() override { return mNow; }
    void EndFrame(int /*targetFrameRate*/) override { mNow += 1.0 / 45.0; }

    NullRenderDevice& renderDevice() { return mRender; }
    NullAudioDevice& audio() { return mAudio; }
    NullDeviceBackend& device() { return mDevice; }

private:
    double mNow = 0;
    NullRenderDevice mRender;
    NullAudioDevice mAudio;
    NullDeviceBackend mDevice;
};

}  // namespace engine
