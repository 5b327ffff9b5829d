#pragma once
// Sound: one playable fighter sound, an entry of the fighter's sound list with its own source.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "fighters/data/SoundData.h"

namespace obol {

class Sound {
public:
    static constexpr float SmoothStopSeconds = 0.4f;

    Sound() = default;
    explicit Sound(const SoundData& data) : soundData(data) {}

    SoundData soundData;
    engine::Ref<engine::AudioSource> source;

    /// Takes its source and gives it the entry's clip and loop flag.
    void SetSource(engine::AudioSource* s);
    /// A new entry (next power level): the source gets its clip and loop flag.
    void SetSoundData(const SoundData& data);

    /// Stops a running fade, sets the entry's volume and pitch, plays from the beginning.
    void Play();
    /// Fades the volume to 0 over SmoothStopSeconds, then stops. Advanced by Tick.
    void StopSmooth();
    void Pause();
    void Resume();
    /// Advances a running fade by dt seconds.
    void Tick(float dt);
    bool IsFading() const { return mFading; }

private:
    void ApplyEntryToSource();
    std::shared_ptr<const engine::AudioClip> mClip;
    bool mFading = false;
    float mFadeTime = 0;
    float mFadeFrom = 0;
};

}  // namespace obol
