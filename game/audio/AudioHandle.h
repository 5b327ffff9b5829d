#pragma once
// AudioHandle: one fighter's sound set. Its mute state is fixed when the fighter is created:
// with the sound setting off then, the set stays empty and every call is ignored for the
// fighter's whole life (switching sound on in the pause popup does not give it sounds).
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/SoundData.h"
#include "game/audio/Sound.h"

namespace obol {

class AudioHandle : public engine::Component {
    OBOL_COMPONENT(AudioHandle)
public:
    std::vector<Sound> sounds;
    bool isMute = false;

    /// Builds the set from the first power level's list, once, when the fighter is created:
    /// one top-level object (fighter name + "_sound_" + i) with a source per entry, in the active
    /// scene (the battle scene), so they go away with it.
    void InitAudio(const std::vector<SoundData>& list);
    /// The next power level: entries are replaced by position, not by index. The set keeps the
    /// size of the first level's list; further entries are left out.
    void LoadAudio(const std::vector<SoundData>& list);
    /// Plays the first sound whose entry has that index; nothing when none matches.
    void PlaySound(SoundIndex index);
    /// Fades the first matching sound to silence over 0.4 s, then stops it.
    void StopSoundSmooth(SoundIndex index);
    /// Pause and resume every sound of the set, whatever the index.
    void PauseSound(SoundIndex index);
    void ResumeSound(SoundIndex index);

    /// Advances the fades in game time (a paused battle holds them).
    void Update() override;

private:
    Sound* Find(SoundIndex index);
};

}  // namespace obol
