#pragma once
// AudioSource: a component that plays clips.
//   { "type": "AudioSource", "clip": "Sounds/Menu", "volume": 0.7, "pitch": 1, "loop": true,
//     "mute": false, "playOnAwake": false }
// Play restarts the clip from the beginning; Stop ends it; Pause/UnPause keep the position;
// PlayOneShot overlaps a clip without touching the main one (Stop ends one-shots too).
// volume (0..1) and mute take effect at once, also while playing. pitch is kept and reported
// but the sdl mixer plays at the clip's own speed (docs/ARCHITECTURE.md, "Audio").
// Sources play in real time: the game's time scale does not slow them.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class AudioSource : public Component {
    OBOL_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return mVolume; }
    void SetVolume(float v);
    float pitch() const { return mPitch; }
    void SetPitch(float p);
    bool mute() const { return mMute; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    /// True while the main clip plays (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const { return mPaused; }
    /// Seconds into the main clip.
    float time() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Output volume given to the device: volume, or 0 when muted.
    float OutputVolume() const { return mMute ? 0.0f : mVolume; }
    void StopVoices();
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mMute = false;
    bool mPaused = false;
    int mVoice = 0;                // the main clip's voice, 0 when none
    std::vector<int> mOneShots;    // live one-shot voices
};

}  // namespace engine
