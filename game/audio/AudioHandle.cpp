/*
 * Gives one fighter a set of sounds and passes play, fade, pause and resume calls on to them.
 * InitAudio has to run first: it settles isMute and the size of the set, which LoadAudio then
 * refills in place. Update must keep running for fades to progress, since StopSoundSmooth only
 * starts one.
 */
#include "game/audio/AudioHandle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/GameData.h"

namespace obol {

// Fighter shells carry one; it has no serialised fields.
OBOL_REGISTER_COMPONENT(AudioHandle)

void AudioHandle::DescribeFields(engine::ComponentType<AudioHandle>&) {}

void AudioHandle::InitAudio(const std::vector<SoundData>& list) {
    isMute = !GameData::I().GetSoundStatus();
    if (isMute) return;
    sounds.assign(list.size(), Sound{});
    for (size_t i = 0; i < list.size(); ++i) {
        // The entry goes in before the source, because SetSource copies the clip and loop flag
        // from it.
        sounds[i] = Sound(list[i]);
        auto* go = engine::GameObject::Create(gameObject()->name() + "_sound_" + std::to_string(i));
        sounds[i].SetSource(go->AddComponent<engine::AudioSource>());
    }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& list) {
    if (isMute) return;
    if (list.size() > sounds.size())
        engine::Log::Warning("[AudioHandle] {}: the new sound list has {} entries, the set holds {}; the rest are "
                             "left out", gameObject()->name(), list.size(), sounds.size());
    // With 5 sounds and a list of 3, sounds 0 to 2 are replaced while 3 and 4 keep the previous
    // level's entries.
    for (size_t i = 0; i < sounds.size() && i < list.size(); ++i) sounds[i].SetSoundData(list[i]);
}

// The pointer leads into the vector, so it holds only until InitAudio assigns the set again.
Sound* AudioHandle::Find(SoundIndex index) {
    for (auto& s : sounds)
        if (s.soundData.soundIndex == index) return &s;
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
    if (isMute) return;
    if (Sound* s = Find(index)) s->Play();
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
    if (isMute) return;
    if (Sound* s = Find(index)) s->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex /*index*/) {
    if (isMute) return;
    for (auto& s : sounds) s.Pause();
}

void AudioHandle::ResumeSound(SoundIndex /*index*/) {
    if (isMute) return;
    for (auto& s : sounds) s.Resume();
}

void AudioHandle::Update() {
    for (auto& s : sounds) s.Tick(engine::Time::deltaTime);
}

}  // namespace obol
