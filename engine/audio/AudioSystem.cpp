/*
 * Hands unscaled frame time to whichever device is current, so slowing the game leaves voice
 * timing alone.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::I() {
    static AudioSystem s;
    return s;
}

void AudioSystem::FrameStart() { AudioDevice::Current().Update(Time::unscaledDeltaTime); }

}  // namespace engine
