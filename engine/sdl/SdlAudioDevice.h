#pragma once
// Audio device on SDL_mixer: every voice is a mixer channel playing the clip decoded once into
// memory (WAV and Ogg Vorbis). The mixer has no per-channel pitch, so pitch is kept and
// reported but not heard (docs/ARCHITECTURE.md, "Audio").
#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the mixer; when that fails every Play returns 0 (one log line).
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    bool ready() const { return mOpen; }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop, bool music) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsAlive(int voice) const override;
    float Position(int voice) const override;
    void Update(float realDt) override;
    void PauseAll(bool paused) override;

private:
    struct Voice {
        int channel = -1;
        float position = 0;  // seconds played (advanced in Update)
        float length = 0;
        bool loop = false, paused = false;
        float pitch = 1;
    };
    const Voice* Find(int voice) const;
    bool mOpen = false;
    bool mAllPaused = false;
    std::shared_ptr<int> mAlive;
    std::map<int, Voice> mVoices;
    std::map<int, int> mChannelVoice;  // channel -> voice now using it
    int mNext = 1;
};

}  // namespace engine
