// One frame of a running battle in the real battle scene, without drawing. A returning player
// (tutorials done, matches played) starts a versus battle the way the fighter selection does:
// the fighter ids and the mode are set and the VS screen is pushed, which loads the battle scene
// and hands over to the battle controller (stage, both fighters, the computer opponent's AI, the
// camera, the HUD and its touch controls, physics). Once the fight has begun the player walks up
// to the opponent and attacks every few frames, with a KI blast every second, while the AI
// fights back: both fighters take damage and a skill is often in flight. Their HP is raised so
// that nobody falls while the frames are timed; the damage each side took is reported.
// Headless (null backend, fixed 1/45 s clock): what is timed is the game's own update of a frame
// (input, fixed steps and physics, updates, routines, late updates, tweens, destruction); the
// render phase is measured by battle_render. Target: at most 0.1 ms, 0.5 % of the 22.2 ms budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/TutorialManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/GameLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/null/NullPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "fighters/BaseCharacter.h"
#include "fighters/input/FightControls.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "menus/PreBattle.h"

namespace {

constexpr int kToughHP = 1000000000;
constexpr int kPlayerFighter = 16;
constexpr int kOpponent = 0;
// The player closes in until the opponent is this near, then attacks.
constexpr float kReach = 30;
// The render phase's place in the loop, as the null platform installs it.
constexpr int kRenderOrder = 1000;

/// Turns the first launch into a returning player's game: its privacy notice is accepted and
/// the VS screen that follows is closed, which cancels its battle scene's load; then the save
/// says the tutorials are done and a battle has been played. Null when done, else what failed.
const char* BecomeReturningPlayer(benchlaunch::FirstLaunch& launch) {
    // Steps one frame after closing the VS screen, and fails if a battle scene or its
    // controller is still there (loaded or loading).
    if (!launch.StayOnTheMenus()) return "the first launch's battle stayed after its VS screen closed";
    // A cancelled load must not arrive later either.
    benchlaunch::FirstLaunch::Step(2);
    if (engine::SceneManager::GetSceneByBuildIndex(obol::PreBattleMenu::kBattleScene))
        return "the first launch's battle scene arrived after its VS screen closed";
    obol::GameData& data = obol::GameData::I();
    data.SetIsDoneTutorial(true);
    data.SetLastSelectFighter({kPlayerFighter});
    data.StartBattle();  // the coming battle is not the first match: no first-match scaling
    return nullptr;
}

void BM_BattleFrame(benchmark::State& state) {
    engine::TouchControls::Configure(obol::FightControls());  // the game's buttons, as main() sets them
    engine::NullPlatform platform;
    benchlaunch::FirstLaunch launch;
    engine::Engine::SetPlatform(&platform);
    if (!launch.ToMainMenu()) {
        state.SkipWithError("the main menu never showed");
        return;
    }
    if (const char* error = BecomeReturningPlayer(launch)) {
        state.SkipWithError(error);
        return;
    }
    const benchlaunch::ToughFight fight =
        benchlaunch::EnterToughVersusFight(kPlayerFighter, kOpponent, kToughHP, false);
    if (fight.error) {
        state.SkipWithError(fight.error);
        return;
    }
    obol::BattleManager& battle = *fight.battle;
    obol::BaseCharacter* player = fight.player;
    obol::BaseCharacter* npc = fight.npc;

    int frame = 0;
    auto input = [&] {
        // Walk (or fly) up to the opponent; near it, ATK down one frame out of six. KI once a second.
        const engine::Vec3 d = npc->transform()->position() - player->transform()->position();
        const bool near = std::abs(d.x) < kReach && std::abs(d.y) < kReach;
        auto steer = [](float v) { return std::abs(v) < kReach * 0.5f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        engine::TouchControls::SetAxis("Horizontal", near ? 0.0f : steer(d.x));
        engine::TouchControls::SetAxis("Vertical", near ? 0.0f : steer(d.y));
        engine::TouchControls::SetButton("ATK", near && frame % 6 == 0);
        engine::TouchControls::SetButton("KI", frame % 45 == 20);
        ++frame;
    };
    // The opening of the fight (walk-in, first exchanges, the first blasts) before timing.
    for (int i = 0; i < 270; ++i) {
        input();
        engine::Engine::Frame(1.0 / 45.0);
    }
    const int playerHP0 = player->HP(), npcHP0 = npc->HP();
    // What is timed is the update of a frame: the render phase (the null device's draw lists,
    // the canvas layout) has a benchmark of its own, battle_render, so it is out of the loop
    // while frames are timed, and only a whole-frame figure is reported beside it.
    engine::Engine::RemoveSystem(&engine::RenderSystem::I());
    const uint64_t lookups0 = engine::RectTransform::LayoutPartLookups();
    benchframe::TimeFrames(state, [&] {
        input();
        engine::Engine::Frame(1.0 / 45.0);
    });
    // How often a frame's canvas layout had to look a rectangle's layout parts up again (after
    // components came or went on a UI object); a steady HUD needs none.
    state.counters["layout_lookups"] =
        static_cast<double>(engine::RectTransform::LayoutPartLookups() - lookups0) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    engine::Engine::AddSystem(&engine::RenderSystem::I(), kRenderOrder);
    constexpr int kWholeFrames = 135;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kWholeFrames; ++i) {
        input();
        engine::Engine::Frame(1.0 / 45.0);
    }
    state.counters["with_render_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kWholeFrames;
    state.counters["fight_s"] = battle.FightTime();
    state.counters["hp_lost_player"] = static_cast<double>(playerHP0 - player->HP());
    state.counters["hp_lost_npc"] = static_cast<double>(npcHP0 - npc->HP());
    state.counters["hp_lost_before"] = static_cast<double>((kToughHP - playerHP0) + (kToughHP - npcHP0));
    state.counters["still_fighting"] = battle.FightEnded ? 0 : 1;
    engine::Engine::SetPlatform(nullptr);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
