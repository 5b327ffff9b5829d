/*
 * Drives one main voice and a list of overlapping one-shot voices on the current audio device. The
 * component holds only voice ids and its own settings; setters store a value and forward it to the
 * main voice if there is one. An id can outlast its voice, so liveness is asked of the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

OBOL_REGISTER_COMPONENT(AudioSource)

void AudioSource::DescribeFields(ComponentType<AudioSource>& t) {
    // Volume, pitch and mute go through their setters, so loaded values get the same clamping as
    // values set from code.
    t.Asset("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Custom("volume", [](AudioSource& s, const json& j, BuildContext&) { s.SetVolume(j.get<float>()); })
        .Custom("pitch", [](AudioSource& s, const json& j, BuildContext&) { s.SetPitch(j.get<float>()); })
        .Custom("mute", [](AudioSource& s, const json& j, BuildContext&) { s.SetMute(j.get<bool>()); });
}

void AudioSource::SetVolume(float v) {
    mVolume = std::clamp(v, 0.0f, 1.0f);
    auto& dev = AudioDevice::Current();
    if (mVoice) dev.SetVolume(mVoice, OutputVolume());
}

void AudioSource::SetPitch(float p) {
    mPitch = p;
    if (mVoice) AudioDevice::Current().SetPitch(mVoice, p);
}

void AudioSource::SetMute(bool m) {
    mMute = m;
    // Setting the unchanged volume again pushes the new OutputVolume to the device; mVolume
    // survives muting, so unmuting restores it.
    SetVolume(mVolume);
}

void AudioSource::Play() {
    auto& dev = AudioDevice::Current();
    if (mVoice) dev.Stop(mVoice);
    // Cleared before the clip test, so a source without a clip ends up with no voice and not
    // paused. One-shots keep playing.
    mVoice = 0;
    mPaused = false;
    if (!clip) return;
    mVoice = dev.Play(*clip, OutputVolume(), mPitch, loop, false);
}

void AudioSource::StopVoices() {
    auto& dev = AudioDevice::Current();
    if (mVoice) dev.Stop(mVoice);
    for (int v : mOneShots) dev.Stop(v);
    mVoice = 0;
    mOneShots.clear();
}

void AudioSource::Stop() {
    StopVoices();
    mPaused = false;
}

void AudioSource::Pause() {
    if (!mVoice || mPaused) return;
    mPaused = true;
    AudioDevice::Current().Pause(mVoice);
}

void AudioSource::UnPause() {
    if (!mPaused) return;
    mPaused = false;
    if (mVoice) AudioDevice::Current().Resume(mVoice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& dev = AudioDevice::Current();
    // Ended voices are dropped here, which keeps the list from growing with each one-shot.
    std::erase_if(mOneShots, [&](int v) { return !dev.IsAlive(v); });
    // The scale multiplies the source volume: 0.8 with a scale of 0.5 plays at 0.4, and products
    // above 1 are cut to 1.
    int v = dev.Play(*oneShot, mMute ? 0.0f : std::clamp(mVolume * volumeScale, 0.0f, 1.0f), mPitch, false, false);
    if (v) mOneShots.push_back(v);
}

// mVoice stays set after a clip runs out, so the id alone does not prove that it still plays.
bool AudioSource::isPlaying() const { return mVoice && !mPaused && AudioDevice::Current().IsAlive(mVoice); }

float AudioSource::time() const { return mVoice ? AudioDevice::Current().Position(mVoice) : 0.0f; }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { StopVoices(); }

}  // namespace engine
