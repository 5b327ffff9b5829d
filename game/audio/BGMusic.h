#pragma once
// BGMusic: the single background-music player, placed in the menu scene and kept across scene
// changes. It plays the menu clip, and the battle clip while the battle HUD (`battle`, which
// the HUD registers when it wakes) is active; each switch restarts the clip. While the music
// setting is off the source is muted but keeps running, so switching music on resumes in place.
//   { "type": "BGMusic", "audioSource": "", "menuMusic": "Sounds/MenuMusic",
//     "battleMusic": "Sounds/BattleMusic" }
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"

namespace obol {

class BGMusic : public Corvid::SingletonComponent<BGMusic> {
    OBOL_COMPONENT(BGMusic)
public:
    /// The first BGMusic that woke; null before that.
    static BGMusic* I() { return instance(); }

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> menuMusic;
    std::shared_ptr<const engine::AudioClip> battleMusic;
    /// The battle HUD's object (written by the HUD).
    engine::Ref<engine::GameObject> battle;
    /// The main-menu screen's object (written by the main menu).
    engine::Ref<engine::GameObject> menu;
    bool isPlayingBattleMusic = false;
    bool isPlayingMenuMusic = false;

    /// Pauses (true) or resumes (false) the music where it stands.
    void PauseMusic(bool pause);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace obol
