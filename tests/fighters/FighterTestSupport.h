#pragma once
// Builders shared by the fighter tests: a stage, bare fighter roots with a body capsule, and a
// battle camera that reports where the test puts the two fighters.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/IBattleCamera.h"
#include "fighters/PlayerControl.h"
#include "game/stage/MapInfo.h"

namespace obol {

/// The stage every stage template has: x -480..480, ground 0, sky 320, tagged "MAP".
inline MapInfo* MakeStage() {
    engine::GameObject* map = engine::GameObject::Create("Stage");
    map->SetTag("MAP");
    return map->AddComponent<MapInfo>();
}

/// A fighter root at pos (layer named) whose first child "BODY" carries a vertical capsule.
inline engine::GameObject* MakeFighterRoot(engine::Vec3 pos, const std::string& layer,
                                           engine::Vec2 body = {12, 22}) {
    engine::GameObject* root = engine::GameObject::Create("Fighter");
    root->SetLayer(engine::LayerMask::NameToLayer(layer));
    root->transform()->SetPosition(pos);
    engine::GameObject* b = engine::GameObject::Create("BODY", root->transform());
    b->SetLayer(engine::LayerMask::NameToLayer(layer));
    auto* capsule = b->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize(body);
    capsule->SetTrigger(true);
    return root;
}

/// Makes the root the human's fighter (the mover and the input read the fighter's kind).
inline PlayerControl* AddHumanMarker(engine::GameObject* root) {
    return root->AddComponent<PlayerControl>();
}

/// Reports p1 (the player's fighter) and p2 (the enemy) as set by the test; counts the calls.
class FakeBattleCamera : public engine::Component, public IBattleCamera {
  public:
    engine::Vec3 p1{0, 0, 0}, p2{0, 0, 0};
    int shakes = 0, resets = 0, fxOff = 0, blackOff = 0, blackOn = 0;
    float lastStrength = 0, lastDuration = 0;

    bool P1IsOnTheRightSideOfP2() const override { return p2.x < p1.x; }
    bool P1HigherThanP2() const override { return p2.y < p1.y; }
    float CurrentWidthDiffTweenTwoChar() const override { return std::abs(p1.x - p2.x); }
    float CurrentHeightDifTweenTwoChar() const override { return std::abs(p1.y - p2.y); }
    void Shake(float strength, float duration) override {
        ++shakes;
        lastStrength = strength;
        lastDuration = duration;
    }
    void StartBlackFX() override { ++blackOn; }
    void ResetShow() override { ++resets; }
    void DeactiveFx() override { ++fxOff; }
    void DisableBlackFx() override { ++blackOff; }
};

}  // namespace obol
