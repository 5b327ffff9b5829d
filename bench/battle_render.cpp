// A running fight's frame, whole (update, skeleton posing, drawing and presenting), through the
// software renderer at 1280x720 and 2400x1080, in the real battle scene. A returning player (the
// tutorial done) starts a versus fight the way the menus do: the fighter selection, then the VS
// screen, which loads the battle scene and hands over to the fight. The stage, both fighters
// (the computer opponent fighting back), the HUD and the touch controls are the game's own. The
// player attacks every few frames and sends a KI blast every second, so a skill is in flight and
// hits land; both fighters' HP is raised so nobody falls while it is timed. The random numbers
// are seeded, so every run fights on the same stage (its name is the benchmark's label);
// OBOL_BENCH_SEED picks another.
// Targets: a quarter of the 45 fps budget at 1280x720 (5.5 ms), half of it at 2400x1080, and
// no heap allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "battle/BattleManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/GameLaunch.h"
#include "bench/support/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Graphics.h"
#include "engine/sdl/SdlPlatform.h"
#include "fighters/BaseCharacter.h"
#include "fighters/input/FightControls.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "game/stage/MapInfo.h"

using namespace engine;

namespace {

constexpr int kToughHP = 1000000000;
constexpr uint64_t kSeed = 4;  // the city stage

void BM_BattleFrame(benchmark::State& state) {
    TouchControls::Configure(obol::FightControls());  // the game's buttons, as main() sets them
    auto window =
        benchwindow::Open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!window) return;
    SdlPlatform& platform = *window;
    {
        benchlaunch::FirstLaunch launch;
        Engine::SetPlatform(&platform);
        if (!launch.ToMainMenu() || !launch.StayOnTheMenus()) {
            state.SkipWithError("the main menu never showed on its own");
            return;
        }
        // A returning player: the tutorial is behind them, the policy popup answered.
        obol::GameData::I().SetIsDoneTutorial(true);
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        const char* seed = std::getenv("OBOL_BENCH_SEED");
        Random::Seed(seed ? std::strtoull(seed, nullptr, 10) : kSeed);
        // The fighter every save owns, against an opponent the VS screen draws.
        const benchlaunch::ToughFight fight = benchlaunch::EnterToughVersusFight(0, -1, kToughHP, true);
        if (fight.error) {
            state.SkipWithError(fight.error);
            return;
        }
        obol::BattleManager& battle = *fight.battle;
        if (battle.currentMap) state.SetLabel(battle.currentMap->gameObject()->name());
        obol::BaseCharacter* npc = fight.npc;
        int frame = 0;
        auto input = [&frame] {
            // ATK down for one frame out of six, KI once a second.
            TouchControls::SetButton("ATK", frame % 6 == 0);
            TouchControls::SetButton("KI", frame % 45 == 20);
            ++frame;
        };
        // The opening of the fight (walk-in, first exchanges, the first blasts) before timing.
        for (int i = 0; i < 270; ++i) {
            input();
            Engine::Frame(1.0 / 45.0);
        }
        if (const char* shot = std::getenv("OBOL_BENCH_SCREENSHOT"))  // for a look at the frame
            platform.SaveScreenshot(std::string(shot) + "_" + std::to_string(state.range(0)) + ".png");
        benchframe::TimeFrames(state, [&] {
            input();
            Engine::Frame(1.0 / 45.0);
            platform.EndFrame(0);
        });
        state.counters["drawCalls"] = Graphics::device().stats().drawCalls;
        state.counters["triangles"] = Graphics::device().stats().triangles;
        state.counters["reusedDraws"] = Graphics::device().stats().reusedDraws;
        state.counters["hp_lost_npc"] = static_cast<double>(kToughHP - npc->HP());
        state.counters["still_fighting"] = battle.FightEnded ? 0 : 1;
        TouchControls::SetButton("ATK", false);
        TouchControls::SetButton("KI", false);
        Engine::SetPlatform(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
