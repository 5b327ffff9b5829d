/*
 * Selects the device that sounds go to and implements the silent one, which simulates voices by
 * bookkeeping alone. Play adds a voice to the live list and a record to the history; Update moves
 * positions forward and drops finished voices, while the history stays until it is cleared. The
 * other calls look a voice up by id and do nothing when it has already ended.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

namespace {
AudioDevice* gCurrent = nullptr;
}

AudioDevice& AudioDevice::Current() {
    static NullAudioDevice fallback;
    return gCurrent ? *gCurrent : fallback;
}
// The pointer is not owned: the device must outlive its installation, and null brings the silent
// fallback back.
void AudioDevice::SetCurrent(AudioDevice* device) { gCurrent = device; }

NullAudioDevice::Voice* NullAudioDevice::Get(int id) {
    for (auto& v : mVoices)
        if (v.id == id) return &v;
    return nullptr;
}
const NullAudioDevice::Voice* NullAudioDevice::Get(int id) const {
    for (auto& v : mVoices)
        if (v.id == id) return &v;
    return nullptr;
}

int NullAudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop, bool music) {
    Voice v;
    // Ids count up from 1 and are not reused, so a stale id cannot reach a newer voice, and 0
    // stays free to mean no voice.
    v.id = mNext++;
    v.clip = Intern(clip.name());
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.music = music;
    v.length = clip.length();
    mVoices.push_back(v);
    mHistory.push_back({v.clip, volume, pitch, loop, music});
    return v.id;
}

// The views handed out point into the set's own strings, so voices and history stay readable after
// the clip is gone.
std::string_view NullAudioDevice::Intern(const std::string& name) {
    auto it = mNames.find(name);
    if (it == mNames.end()) it = mNames.insert(name).first;
    return *it;
}

void NullAudioDevice::Stop(int voice) { std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; }); }
void NullAudioDevice::Pause(int voice) {
    if (auto* v = Get(voice)) v->paused = true;
}
void NullAudioDevice::Resume(int voice) {
    if (auto* v = Get(voice)) v->paused = false;
}
void NullAudioDevice::SetVolume(int voice, float volume) {
    if (auto* v = Get(voice)) v->volume = volume;
}
void NullAudioDevice::SetPitch(int voice, float pitch) {
    if (auto* v = Get(voice)) v->pitch = pitch;
}
bool NullAudioDevice::IsAlive(int voice) const { return Get(voice) != nullptr; }
float NullAudioDevice::Position(int voice) const {
    auto* v = Get(voice);
    return v ? v->position : 0.0f;
}

void NullAudioDevice::Update(float realDt) {
    if (mAllPaused) return;
    for (auto& v : mVoices)
        if (!v.paused) {
            v.position += realDt;
            // Subtracting keeps the overshoot: at length 2, position 2.2 becomes 0.2. The length
            // test matters because a zero length would never leave the loop.
            if (v.loop && v.length > 0)
                while (v.position >= v.length) v.position -= v.length;
        }
    std::erase_if(mVoices, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

// Searches from the back, where Play appends. The pointer goes stale once voices are added or
// removed.
const NullAudioDevice::Voice* NullAudioDevice::FindVoice(const std::string& clip) const {
    for (auto it = mVoices.rbegin(); it != mVoices.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

bool NullAudioDevice::IsPlaying(const std::string& clip) const {
    for (auto& v : mVoices)
        if (v.clip == clip && !v.paused && !mAllPaused) return true;
    return false;
}

// Counts starts since the last ClearHistory, including voices that have ended.
int NullAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(mHistory.begin(), mHistory.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

}  // namespace engine
