// Draws two fighters on a stage with the spawned effects mid-way (a ground smash, a block flash,
// the transformation aura) and a transformed level's power aura, offscreen at 1280x720 and
// 2400x1080, and writes build/<preset>/fighter_effects_<w>x<h>.png for a look. The additive
// energy must brighten the frame where each effect stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "game/config/GameConfig.h"
#include "tests/fighters/fighter_fixture.h"
#include "tests/support/OffscreenWindow.h"

using namespace obol;
using engine::GameObject;
using engine::Vec3;

namespace {

struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

struct Frame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    Pixel At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

/// The largest brightening (sum of the channels) of any pixel within `radius` world units of
/// `centre` from one frame to the next.
int MaxGain(const Frame& before, const Frame& after, const engine::Camera* cam, Vec3 centre, float radius) {
    Vec3 lo = cam->WorldToScreenPoint(centre + Vec3(-radius, radius, 0));
    Vec3 hi = cam->WorldToScreenPoint(centre + Vec3(radius, -radius, 0));
    int best = -1000;
    for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(after.height - 1, static_cast<int>(hi.y));
         ++y)
        for (int x = std::max(0, static_cast<int>(lo.x));
             x <= std::min(after.width - 1, static_cast<int>(hi.x)); ++x)
            best = std::max(best, after.At(x, y).sum() - before.At(x, y).sum());
    return best;
}

using fightertest::Levels;

void Shoot(int w, int h, const char* stage) {
    auto platform = testsupport::OpenOffscreenWindow(w, h);
    ASSERT_TRUE(platform->ok()) << "offscreen SDL window unavailable";
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 52.5f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 70;
    ASSERT_NE(engine::Instantiate(GameConfig::MapPath(stage)), nullptr);

    auto players = std::make_shared<BattleSide>(), enemies = std::make_shared<BattleSide>();
    GameObject* p1 = engine::Instantiate("Characters/PLAYER");
    GameObject* p2 = engine::Instantiate("Characters/NPC");
    // standing (the body's bottom on the ground), near each other
    p1->transform()->SetPosition({-70, 27.5f, 0});
    p2->transform()->SetPosition({60, 27.5f, 0});
    auto* player = p1->GetComponent<PlayerControl>();
    auto* npc = p2->GetComponent<NpcControl>();
    players->CharacterList.emplace_back(player);
    enemies->CharacterList.emplace_back(npc);
    ASSERT_TRUE(player->InitFighter(1, players, enemies, Levels({"ember_1", "ember_2", "ember_3"})));
    ASSERT_TRUE(npc->InitFighter(2, enemies, players, Levels({"nyx_1", "nyx_2"})));
    npc->bodyTrans->SetLocalScale({-1, 1, 1});  // facing the player
    player->PlayAnimation("idle_stand", true, false);
    npc->PlayAnimation("guard", true, false);
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(1.0 / 45.0);

    // Before: the plain frame where the effects will stand.
    Vec3 blockAt{42, 42, 0}, smashAt{60, 2, 0}, auraAt{-70, 50, 0};
    engine::RenderSystem::I().RenderFrame();
    Frame before;
    ASSERT_TRUE(platform->ReadPixels(before.pixels, before.width, before.height));

    // The player transforms (its new level wears the power aura), the enemy blocks and was
    // slammed down a moment ago.
    ASSERT_TRUE(player->PowerUpLevel());
    player->PlayAnimation("idle", false, false);
    player->effectSpam->ActiveSuperAuraFX();
    npc->effectSpam->SpawnGroundSmashFX();
    for (int i = 0; i < 6; ++i) engine::Engine::Frame(1.0 / 45.0);
    npc->effectSpam->SpawnBlockFX(blockAt);
    for (int i = 0; i < 4; ++i) engine::Engine::Frame(1.0 / 45.0);

    engine::RenderSystem::I().RenderFrame();
    Frame after;
    ASSERT_TRUE(platform->ReadPixels(after.pixels, after.width, after.height));
    std::string file = std::string(OBOL_BINARY_DIR) + "/fighter_effects_" + std::to_string(w) + "x" +
                       std::to_string(h) + ".png";
    EXPECT_TRUE(platform->SaveScreenshot(file)) << file;

    for (auto [what, at] : {std::pair{"block flash", blockAt}, std::pair{"ground smash", smashAt},
                            std::pair{"transformation aura", auraAt}})
        EXPECT_GT(MaxGain(before, after, cam, at, 10), 90) << what << " at " << w << "x" << h;

    // A closer look at both fighters, nearer than the battle camera's closest framing.
    cam->orthographicSize = 45;
    camGo->transform()->SetPosition({-5, 40, -10});
    engine::RenderSystem::I().RenderFrame();
    EXPECT_TRUE(platform->SaveScreenshot(std::string(OBOL_BINARY_DIR) + "/fighter_effects_closeup_" +
                                         std::to_string(w) + "x" + std::to_string(h) + ".png"));
    engine::Engine::Reset();
}

TEST(FighterEffectsScreenshot, EffectsBrightenTheFightAt1280x720) {
    Shoot(1280, 720, "stage_temple");
}
TEST(FighterEffectsScreenshot, EffectsBrightenTheFightAt2400x1080) {
    Shoot(2400, 1080, "stage_volcano");
}

}  // namespace
