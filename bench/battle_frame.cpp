// One frame of a running battle in the real battle scene, without drawing: a first launch goes
// from the main menu through the VS screen into the story's first battle (stage, both fighters,
// the computer opponent, the camera, the HUD and its touch controls, physics). Once the fight
// has begun, the player attacks every few frames and sends a KI blast every second, so both
// fighters fight and a skill is in flight; their HP is raised so nobody falls while it is timed.
// Headless (null backend, fixed 1/45 s clock): what is timed is the game's own work of a frame.
// Target: at most 0.1 ms, 0.5 % of the 22.2 ms budget.
#include <benchmark/benchmark.h>

#include "battle/BattleManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/GameLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/null/NullPlatform.h"
#include "fighters/BaseCharacter.h"
#include "fighters/input/FightControls.h"

namespace {

constexpr int kToughHP = 1000000000;

void BM_BattleFrame(benchmark::State& state) {
    engine::TouchControls::Configure(obol::FightControls());  // the game's buttons, as main() sets them
    engine::NullPlatform platform;
    benchlaunch::FirstLaunch launch;
    engine::Engine::SetPlatform(&platform);
    if (!launch.ToMainMenu()) {
        state.SkipWithError("the main menu never showed");
        return;
    }
    auto fighting = [] {
        return obol::BattleManager::IsInstanceValid() && obol::BattleManager::I().FightStarted;
    };
    for (int i = 0; i < 600 && !fighting(); ++i) benchlaunch::FirstLaunch::Step(1);
    if (!fighting()) {
        state.SkipWithError("the first launch's battle never started");
        return;
    }
    obol::BattleManager& battle = obol::BattleManager::I();
    obol::BaseCharacter* player = battle.PlayerInfo->CurrentCharacter();
    obol::BaseCharacter* npc = battle.NPCInfo->CurrentCharacter();
    if (!player || !npc) {
        state.SkipWithError("a side has no fighter");
        return;
    }
    for (obol::BaseCharacter* c : {player, npc}) {
        c->maxHP = kToughHP;
        c->SetHP(kToughHP);
    }

    int frame = 0;
    auto input = [&frame] {
        // ATK down for one frame out of six, KI once a second.
        engine::TouchControls::SetButton("ATK", frame % 6 == 0);
        engine::TouchControls::SetButton("KI", frame % 45 == 20);
        ++frame;
    };
    // The opening of the fight (walk-in, first exchanges, the first blasts) before timing.
    for (int i = 0; i < 270; ++i) {
        input();
        engine::Engine::Frame(1.0 / 45.0);
    }
    benchframe::TimeFrames(state, [&] {
        input();
        engine::Engine::Frame(1.0 / 45.0);
    });
    state.counters["fight_s"] = battle.FightTime();
    state.counters["hp_lost_player"] = static_cast<double>(kToughHP - player->HP());
    state.counters["hp_lost_npc"] = static_cast<double>(kToughHP - npc->HP());
    state.counters["still_fighting"] = battle.FightEnded ? 0 : 1;
    engine::Engine::SetPlatform(nullptr);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
