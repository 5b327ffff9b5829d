/*
 * Couples a sound entry with its audio source and runs the fade-out. SetSource and SetSoundData
 * can come in either order, as both reapply the entry to the source. StopSmooth records the
 * starting volume, and Tick lowers it until the source stops.
 */
#include "game/audio/Sound.h"

#include "engine/resources/Resources.h"

namespace obol {

void Sound::SetSource(engine::AudioSource* s) {
    source = s;
    ApplyEntryToSource();
}

void Sound::SetSoundData(const SoundData& data) {
    soundData = data;
    ApplyEntryToSource();
}

void Sound::ApplyEntryToSource() {
    // An entry without a clip is a valid silent entry.
    mClip = soundData.clip.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(soundData.clip);
    if (engine::AudioSource* s = source.get()) {
        s->clip = mClip;
        s->loop = soundData.isLoop;
    }
}

void Sound::Play() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    // Without this, Tick would go on lowering the volume and stop the new play.
    mFading = false;
    s->SetVolume(soundData.volume);
    s->SetPitch(soundData.pitch);
    s->Play();
}

void Sound::StopSmooth() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    mFading = true;
    mFadeTime = 0;
    // Starts from the current volume, so a second call during a fade continues downwards without a
    // jump, over a fresh 0.4 s.
    mFadeFrom = s->volume();
}

void Sound::Pause() {
    if (engine::AudioSource* s = source.get()) s->Pause();
}

void Sound::Resume() {
    if (engine::AudioSource* s = source.get()) s->UnPause();
}

void Sound::Tick(float dt) {
    if (!mFading) return;
    engine::AudioSource* s = source.get();
    if (!s) {
        mFading = false;
        return;
    }
    mFadeTime += dt;
    if (mFadeTime >= SmoothStopSeconds) {
        mFading = false;
        s->SetVolume(0);
        s->Stop();
        return;
    }
    // Linear fade: from 0.8, after 0.1 s, the volume is 0.8 * (1 - 0.25) = 0.6.
    s->SetVolume(mFadeFrom * (1.0f - mFadeTime / SmoothStopSeconds));
}

}  // namespace obol
