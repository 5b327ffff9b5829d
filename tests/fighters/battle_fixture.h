#pragma once
// A small battle for the fighter-state tests: a stage (FighterFixture), the human's fighter on the left and
// the computer's on the right (built from their real shells and fighter data), a battle camera that reports
// where they really stand, the harness's fixed clock and a seeded random source. Both fighters read a
// scripted input snapshot that only the test changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "fighters/BattleHooks.h"
#include "fighters/IBattleCamera.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "tests/fighters/FighterTestSupport.h"
#include "tests/fighters/fighter_fixture.h"

namespace fightertest {

/// Input the test sets by hand; the fighter's per-frame refresh leaves it alone.
struct ScriptedInput : obol::Controller {
    void UpdateInput() override {}
};

/// Reports the two fighters where they stand; records shakes and the black screen.
class TrackingCamera : public engine::Component, public obol::IBattleCamera {
  public:
    engine::Ref<obol::BaseCharacter> p1, p2;
    std::vector<std::pair<float, float>> shakes;
    int blackOn = 0;

    engine::Vec3 P1() const { return p1 ? p1->transform()->position() : engine::Vec3{0, 0, 0}; }
    engine::Vec3 P2() const { return p2 ? p2->transform()->position() : engine::Vec3{0, 0, 0}; }
    bool P1IsOnTheRightSideOfP2() const override { return P2().x < P1().x; }
    bool P1HigherThanP2() const override { return P2().y < P1().y; }
    float CurrentWidthDiffTweenTwoChar() const override { return std::abs(P1().x - P2().x); }
    float CurrentHeightDifTweenTwoChar() const override { return std::abs(P1().y - P2().y); }
    void Shake(float strength, float duration) override { shakes.emplace_back(strength, duration); }
    void StartBlackFX() override { ++blackOn; }
    void ResetShow() override {}
    void DeactiveFx() override {}
    void DisableBlackFx() override {}
};

class BattleFixture : public FighterFixture {
  public:
    /// World height of a standing fighter's root (the stage's ground is 0).
    static constexpr float kStand = 11;

    BattleFixture() {
        engine::Random::Seed(17);
        camera = engine::GameObject::Create("Camera")->AddComponent<TrackingCamera>();
        obol::IBattleCamera::Register(camera);
        obol::BattleHooks::OnHitCount = [this](bool left) { hitCounts.push_back(left); };
    }
    ~BattleFixture() {
        obol::BattleHooks::Clear();
        obol::IBattleCamera::Unregister(camera);
    }

    /// Builds both fighters from level lists (CharacterInfo records), places them at p1Pos and
    /// p2Pos, and starts the fight (both idle). Returns false when a fighter cannot be built.
    bool Start(std::vector<std::shared_ptr<const obol::CharacterInfo>> p1Levels,
               std::vector<std::shared_ptr<const obol::CharacterInfo>> p2Levels,
               engine::Vec3 p1Pos = {-40, kStand, 0}, engine::Vec3 p2Pos = {40, kStand, 0}) {
        p1 = Build<obol::PlayerControl>("Characters/PLAYER", player, enemy, std::move(p1Levels), 1);
        p2 = Build<obol::NpcControl>("Characters/NPC", enemy, player, std::move(p2Levels), 2);
        if (!p1 || !p2) return false;
        camera->p1 = p1;
        camera->p2 = p2;
        in1 = Script(p1);
        in2 = Script(p2);
        p1->transform()->SetPosition(p1Pos);
        p2->transform()->SetPosition(p2Pos);
        h.Step();  // the movers see where the fighters stand
        p1->StartFight();
        p2->StartFight();
        return true;
    }
    bool Start(const std::string& fighter = "ember_1") { return Start(Levels({fighter}), Levels({fighter})); }

    static ScriptedInput* Script(obol::BaseCharacter* f) {
        auto in = std::make_unique<ScriptedInput>();
        ScriptedInput* raw = in.get();
        f->inputCtr = std::move(in);
        return raw;
    }

    /// A copy of a fighter's level that the test may change.
    static std::shared_ptr<obol::CharacterInfo> Level(const std::string& name) {
        auto loaded = engine::Resources::Load<obol::CharacterInfo>("CharacterInfo/" + name);
        return loaded ? std::make_shared<obol::CharacterInfo>(*loaded) : nullptr;
    }

    /// Presses a one-frame button for one frame.
    void Press(ScriptedInput* in, bool obol::Controller::*button) {
        in->*button = true;
        h.Step();
        in->*button = false;
    }

    /// The name of the animation the fighter's main skeleton plays ("" when none).
    static std::string Playing(const obol::BaseCharacter* f) {
        auto* anim =
            f->animator ? f->animator->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
        const engine::TrackEntry* e = anim && anim->state() ? anim->state()->GetCurrent(0) : nullptr;
        return e ? e->name() : "";
    }

    template <typename S>
    static S* As(obol::BasicState* s) {
        return dynamic_cast<S*>(s);
    }

    TrackingCamera* camera = nullptr;
    obol::PlayerControl* p1 = nullptr;
    obol::NpcControl* p2 = nullptr;
    ScriptedInput* in1 = nullptr;
    ScriptedInput* in2 = nullptr;
    std::vector<bool> hitCounts;
};

}  // namespace fightertest
