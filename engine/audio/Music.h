#pragma once
// Music: the one background track, looping by default. Starting a track replaces the last one.
// Volume is 0..1. Like every sound it plays in real time.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class Music {
public:
    static void Play(const std::shared_ptr<const AudioClip>& clip, bool loop = true, float volume = 1.0f);
    static void Stop();
    static void Pause();
    static void Resume();
    static void SetVolume(float volume);
    static float volume();
    static bool isPlaying();
    static std::shared_ptr<const AudioClip> current();
};

}  // namespace engine
