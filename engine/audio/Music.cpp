/*
 * Keeps the state of a single background track in one function-local object shared by the static
 * methods. Play always passes through Stop, so at most one music voice is held at a time, and the
 * other calls act on that voice or do nothing without one.
 */
#include "engine/audio/Music.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
struct MusicState {
    std::shared_ptr<const AudioClip> clip;
    int voice = 0;
    float volume = 1;
    bool paused = false;
};
MusicState& M() {
    static MusicState m;
    return m;
}
}  // namespace

void Music::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    auto& m = M();
    // Stop also clears the paused flag and the old clip, so a null clip simply leaves silence.
    Stop();
    m.volume = std::clamp(volume, 0.0f, 1.0f);
    m.clip = clip;
    if (clip) m.voice = AudioDevice::Current().Play(*clip, m.volume, 1.0f, loop, true);
}

void Music::Stop() {
    auto& m = M();
    if (m.voice) AudioDevice::Current().Stop(m.voice);
    m.voice = 0;
    m.paused = false;
    m.clip.reset();
}

void Music::Pause() {
    auto& m = M();
    if (m.voice && !m.paused) {
        m.paused = true;
        AudioDevice::Current().Pause(m.voice);
    }
}

void Music::Resume() {
    auto& m = M();
    if (m.voice && m.paused) {
        m.paused = false;
        AudioDevice::Current().Resume(m.voice);
    }
}

void Music::SetVolume(float volume) {
    auto& m = M();
    // Stored even when nothing plays, though the next Play replaces it with its own argument.
    m.volume = std::clamp(volume, 0.0f, 1.0f);
    if (m.voice) AudioDevice::Current().SetVolume(m.voice, m.volume);
}

float Music::volume() { return M().volume; }
bool Music::isPlaying() { return M().voice && !M().paused && AudioDevice::Current().IsAlive(M().voice); }
// Still returns a track that has run out; only Stop or another Play changes it.
std::shared_ptr<const AudioClip> Music::current() { return M().clip; }

}  // namespace engine
