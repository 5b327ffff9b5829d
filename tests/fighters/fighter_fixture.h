#pragma once
// Fighters built from the real shells and fighter data, on two battle sides whose HUD callbacks
// are recorded.
#include <memory>
#include <string>
#include <vector>

#include "game/stage/MapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "fighters/BaseCharacter.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "tests/support/Harness.h"

namespace fightertest {

/// A side record that keeps every value its fighters report.
struct RecordingSide : obol::BattleSide {
    std::vector<float> hp, ki;
    RecordingSide() {
        UpdateHP = [this](float v) { hp.push_back(v); };
        UpdateKI = [this](float v) { ki.push_back(v); };
    }
};

/// "CharacterInfo/{name}" for each name; a missing one stays null.
inline std::vector<std::shared_ptr<const obol::CharacterInfo>> Levels(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<const obol::CharacterInfo>> out;
    for (const auto& n : names)
        out.push_back(engine::Resources::Load<obol::CharacterInfo>("CharacterInfo/" + n));
    return out;
}

class FighterFixture {
  public:
    FighterFixture() {
        // The start scene's holder of the shared settings (story, layer numbers), which the
        // player data and the fighters read.
        testsupport::Place<obol::GlobalInfo>("GlobalInfo");
        obol::GameData::I().SetData("");  // defaults: versus, sound on
        obol::GameData::I().ResetCurrentBooster();  // boosters in use are not part of the record
        // The stage comes before the fighters, as in a battle: their movers find it on waking.
        engine::GameObject* map = engine::GameObject::Create("Stage");
        map->SetTag("MAP");
        map->AddComponent<obol::MapInfo>();
    }
    ~FighterFixture() { obol::BaseCharacter::TutorialRunning = nullptr; }

    /// Instantiates shell ("Characters/PLAYER" or "Characters/NPC"), puts it on side and builds it.
    template <typename T>
    T* Build(const std::string& shell, std::shared_ptr<RecordingSide> side,
             std::shared_ptr<RecordingSide> enemy,
             std::vector<std::shared_ptr<const obol::CharacterInfo>> levels, int id = 0) {
        engine::GameObject* go = engine::Instantiate(shell);
        if (!go) return nullptr;
        T* f = go->GetComponent<T>();
        if (!f) return nullptr;
        side->CharacterList.emplace_back(f);
        if (!f->InitFighter(id, side, enemy, std::move(levels))) return nullptr;
        return f;
    }

    testsupport::Harness h;
    std::shared_ptr<RecordingSide> player = std::make_shared<RecordingSide>();
    std::shared_ptr<RecordingSide> enemy = std::make_shared<RecordingSide>();
};

}  // namespace fightertest
