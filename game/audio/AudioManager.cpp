/*
 * Reads the interface sound list from the scene object, gives each entry an audio source and plays
 * entries by index. The list must be read before Start, which makes one source per entry present
 * at that moment. PlaySound then sets up the matching entry's source and starts it.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AudioManager)

void AudioManager::DescribeFields(engine::ComponentType<AudioManager>& t) {
    t.Custom("sounds", [](AudioManager& m, const engine::json& j, engine::BuildContext& ctx) {
        // Reading replaces the list, so a second read does not add duplicates.
        m.sounds.clear();
        if (!j.is_array()) {
            ctx.Error("AudioManager", "sounds", "not a list");
            return;
        }
        for (auto& e : j) {
            MenuSound s;
            try {
                if (e.contains("soundIndex")) s.soundIndex = e.at("soundIndex").get<MenuSoundIndex>();
                if (e.contains("clip")) s.clip = engine::Resources::Load<engine::AudioClip>(e.at("clip").get<std::string>());
                s.volume = e.value("volume", 0.7f);
                s.pitch = e.value("pitch", 1.0f);
            } catch (const std::exception& ex) {
                // A failed entry is reported but still added, with the fields read before the
                // error. A bad soundIndex, for instance, leaves None, no clip and the default
                // volume, and the entries after it keep their positions.
                ctx.Error("AudioManager", "sounds", ex.what());
            }
            m.sounds.push_back(std::move(s));
        }
    });
}

void MenuSound::SetSource(engine::AudioSource* s) {
    source = s;
    if (s) s->clip = clip;
}

void AudioManager::Start() {
    for (size_t i = 0; i < sounds.size(); ++i) {
        auto* go = engine::GameObject::Create("sound_" + std::to_string(i), transform());
        sounds[i].SetSource(go->AddComponent<engine::AudioSource>());
    }
}

void AudioManager::PlaySound(MenuSoundIndex index, float pitch, bool loop) {
    // Checked on each call, so a changed setting counts from the next play; a sound already
    // running is not stopped here.
    if (!GameData::I().GetSoundStatus()) return;
    for (auto& s : sounds) {
        if (s.soundIndex != index) continue;
        engine::AudioSource* src = s.source.get();
        if (!src) return;  // not started yet
        src->SetVolume(s.volume);
        src->SetPitch(pitch);
        // The loop flag must be on the source when it starts to take effect on this play.
        src->loop = loop;
        src->Play();
        return;
    }
}

}  // namespace obol
