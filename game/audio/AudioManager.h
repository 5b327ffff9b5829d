#pragma once
// AudioManager: plays the short interface sounds of every screen. Placed in the menu scene; its
// `sounds` list is set on the scene object:
//   { "type": "AudioManager", "sounds": [ { "soundIndex": "CLICK", "clip": "Sounds/click",
//                                           "volume": 0.7 }, ... ] }
// Sounds play only while the sound setting (GameData::GetSoundStatus) is on.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "game/audio/MenuSoundIndex.h"

namespace obol {

/// One entry of the interface-sound list.
struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::None;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 0.7f;
    /// Kept with the entry; the play call's pitch is used instead.
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> source;

    /// Takes the source the manager made for this entry and gives it the entry's clip.
    void SetSource(engine::AudioSource* s);
};

class AudioManager : public Corvid::SingletonComponent<AudioManager> {
    OBOL_COMPONENT(AudioManager)
public:
    std::vector<MenuSound> sounds;

    /// Gives every entry i its own source on a child object "sound_" + i.
    void Start() override;

    /// While the sound setting is on, plays the first entry whose index matches: the entry's
    /// volume, the given pitch and loop flag, from the beginning. Nothing when the setting is
    /// off or no entry matches.
    void PlaySound(MenuSoundIndex index, float pitch = 1.0f, bool loop = false);
};

}  // namespace obol
