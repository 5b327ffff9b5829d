#pragma once
// A battle without its scene: the real tables, a BattleManager on a plain object and a HUD
// stand-in that records what the battle tells it.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/IBattleHud.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "fighters/data/CharacterInfo.h"
#include "framework/MainThreadDispatcher.h"
#include "game/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "services/TrackingManager.h"
#include "tests/support/Harness.h"

namespace battletest {

class FakeHud : public engine::Component, public obol::IBattleHud {
  public:
    std::vector<std::string> calls;  // "hp1 0.5", "ui1", "ready", "end win", ...
    std::function<void()> readyDone;
    int readyFrame = -1;

    void SetHPP1(float v) override { calls.push_back("hp1 " + Num(v)); }
    void SetHPP2(float v) override { calls.push_back("hp2 " + Num(v)); }
    void SetKIP1(float v) override { calls.push_back("ki1 " + Num(v)); }
    void SetKIP2(float v) override { calls.push_back("ki2 " + Num(v)); }
    void ChangeCharacterP1(const std::vector<obol::BaseCharacter*>&, int) override { calls.push_back("ui1"); }
    void ChangeCharacterP2(const std::vector<obol::BaseCharacter*>&, int) override { calls.push_back("ui2"); }
    void NotifyAssistP1(int id) override { calls.push_back("assist1 " + std::to_string(id)); }
    void NotifyAssistP2(int id) override { calls.push_back("assist2 " + std::to_string(id)); }
    void ReadyFX(std::function<void()> onDone) override {
        calls.push_back("ready");
        readyFrame = engine::Time::frameCount;
        readyDone = std::move(onDone);
    }
    void UpdateNewNPC() override { calls.push_back("newnpc"); }
    void Startx2DamageNotice() override { calls.push_back("x2"); }
    void ShowPauseButton() override { calls.push_back("pause"); }
    void OnHitCount(bool left) override { calls.push_back(left ? "hit1" : "hit2"); }
    void ActEndFight(bool win) override {
        calls.push_back(win ? "end win" : "end lose");
        if (onEnd) onEnd();
    }
    std::function<void()> onEnd;

    int Count(const std::string& c) const {
        int n = 0;
        for (const auto& s : calls) n += s == c;
        return n;
    }
    static std::string Num(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
};

/// A level of a real fighter with its KI maximum and HP replaced.
inline std::shared_ptr<const obol::CharacterInfo> Level(const std::string& name, float maxKI, int maxHP) {
    auto base = engine::Resources::Load<obol::CharacterInfo>("CharacterInfo/" + name);
    if (!base) return nullptr;
    auto copy = std::make_shared<obol::CharacterInfo>(*base);
    copy->maxKI = maxKI;
    copy->maxHP = maxHP;
    return copy;
}

class BattleFixture {
  public:
    BattleFixture() {
        // The managers of the start scene the battle reaches. The game manager's start loads
        // the save: let that happen first, so the data set here is what the battle sees.
        testsupport::Place<Corvid::MainThreadDispatcher>();
        testsupport::Place<obol::GlobalInfo>("GlobalInfo");
        auto& tables = testsupport::Place<obol::ConfigDataManager>();
        testsupport::Place<obol::GameManager>();
        testsupport::Place<obol::AdsManager>();
        testsupport::Place<obol::TrackingManager>();
        testsupport::Place<obol::DailyTaskManager>();
        testsupport::Place<obol::GameRemoteConfig>();
        testsupport::Place<obol::AudioManager>();
        tables.Init(nullptr);
        h.StepUntil([] { return obol::ConfigDataManager::I().InitDone(); }, 20);
        h.Step(3);
        obol::GameData::I().SetData("");
        obol::GameData::I().SetIsDoneTutorial(true);
        // Not a first launch: the start-up's first-play road would switch the mode to STORY.
        obol::GameData::I().SetLastSelectFighter({0});
        engine::GameObject* hudObj = engine::GameObject::Create("HUD");
        hud = hudObj->AddComponent<FakeHud>();
        obol::IBattleHud::Register(hud);
        manager = engine::GameObject::Create("BattleManager")->AddComponent<obol::BattleManager>();
    }
    ~BattleFixture() {
        obol::IBattleHud::Unregister(hud);
        obol::GameManager::P1FighterID = {-1};
        obol::GameManager::P2FighterID = {-1};
    }

    /// Sets the two fighters and the mode, then runs the real set-up.
    void SetUp(int p1, int p2, obol::GameMode mode = obol::GameMode::VERSUS) {
        obol::GameData::I().SetCurrentGameMode(mode);
        obol::GameManager::P1FighterID = {p1};
        obol::GameManager::P2FighterID = {p2};
        manager->InitBattle();
    }
    obol::BaseCharacter* Player() const { return manager->PlayerInfo->CurrentCharacter(); }
    obol::BaseCharacter* Npc() const { return manager->NPCInfo->CurrentCharacter(); }
    void Seconds(float s) { h.Step(static_cast<int>(s * 45.0f + 0.5f)); }

    testsupport::Harness h;
    FakeHud* hud = nullptr;
    obol::BattleManager* manager = nullptr;
};

}  // namespace battletest
