#include "game/audio/BGMusic.h"

#include "engine/core/GameObject.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BGMusic)

void BGMusic::DescribeFields(engine::ComponentType<BGMusic>& t) {
    t.Ref("audioSource", &BGMusic::audioSource)
        .Asset("menuMusic", &BGMusic::menuMusic)
        .Asset("battleMusic", &BGMusic::battleMusic);
}

void BGMusic::Awake() {
    // Without a source set on the scene object, the object's own (or a new looping one) plays.
    if (!audioSource) {
        engine::AudioSource* s = GetComponent<engine::AudioSource>();
        if (!s) {
            s = gameObject()->AddComponent<engine::AudioSource>();
            s->loop = true;
        }
        audioSource = s;
    }
}

void BGMusic::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void BGMusic::PauseMusic(bool pause) {
    engine::AudioSource* s = audioSource.get();
    if (!s) return;
    if (pause)
        s->Pause();
    else
        s->UnPause();
}

void BGMusic::Update() {
    engine::AudioSource* s = audioSource.get();
    if (!s) return;
    if (GameData::I().IsDataLoaded()) s->SetMute(!GameData::I().GetMusicStatus());

    engine::GameObject* hud = battle.get();
    if (hud && hud->activeInHierarchy()) {
        if (!isPlayingBattleMusic) {
            isPlayingBattleMusic = true;
            isPlayingMenuMusic = false;
            s->clip = battleMusic;
            s->Play();
        }
        return;
    }
    if (isPlayingMenuMusic) return;
    isPlayingMenuMusic = true;
    isPlayingBattleMusic = false;
    // The battle clip may have been sped up by the HUD; the menu clip plays at normal speed.
    s->SetPitch(1.0f);
    s->clip = menuMusic;
    s->Play();
}

}  // namespace obol
