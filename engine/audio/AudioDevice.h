#pragma once
// The backend behind AudioSource and Music: voices that play clips. The sdl backend mixes them
// with SDL_mixer; the null backend plays nothing but keeps every voice's state and a history
// of what was started, for tests.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts a voice; returns its id (> 0), or 0 when it cannot play (logged once per clip).
    virtual int Play(const AudioClip& clip, float volume, float pitch, bool loop, bool music) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    /// True while the voice plays or is paused (it still holds its place).
    virtual bool IsAlive(int voice) const = 0;
    /// Seconds into the clip.
    virtual float Position(int voice) const = 0;
    /// Once per frame with real seconds (ends finished voices).
    virtual void Update(float realDt) { (void)realDt; }
    /// Application pause: everything holds, and resumes where it was.
    virtual void PauseAll(bool paused) = 0;

    /// The installed device; a null device stands in when the platform installed none.
    static AudioDevice& Current();
    static void SetCurrent(AudioDevice* device);
};

class NullAudioDevice : public AudioDevice {
public:
    // Clip names are kept by the device for its whole life: recording a play copies no string.
    struct Voice {
        int id = 0;
        std::string_view clip;
        float volume = 1, pitch = 1;
        bool loop = false, music = false, paused = false;
        float position = 0, length = 0;
    };
    /// Every Play call, in order.
    struct PlayRecord {
        std::string_view clip;
        float volume = 1, pitch = 1;
        bool loop = false, music = false;
    };

    int Play(const AudioClip& clip, float volume, float pitch, bool loop, bool music) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsAlive(int voice) const override;
    float Position(int voice) const override;
    void Update(float realDt) override;
    void PauseAll(bool paused) override { mAllPaused = paused; }

    const std::vector<PlayRecord>& history() const { return mHistory; }
    const std::vector<Voice>& voices() const { return mVoices; }
    /// A live voice of the clip (the newest), or null.
    const Voice* FindVoice(const std::string& clip) const;
    /// True when a voice of the clip is live and not paused.
    bool IsPlaying(const std::string& clip) const;
    int PlayCount(const std::string& clip) const;
    void ClearHistory() { mHistory.clear(); }

private:
    Voice* Get(int id);
    std::string_view Intern(const std::string& name);
    const Voice* Get(int id) const;
    std::vector<Voice> mVoices;
    std::vector<PlayRecord> mHistory;
    std::unordered_set<std::string> mNames;  // an entry stays where it is as others are added
    int mNext = 1;
    bool mAllPaused = false;
};

}  // namespace engine
