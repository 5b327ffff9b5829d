// Start-up cost: a cold first launch, from loading scene 0 to the main menu being shown, on the
// headless backend. Every launch starts from nothing a fresh process would have: a new empty
// data folder, no asset, table, save or glyph in any cache, and fresh SDK stand-ins (the last
// launch's are shut down before its folder is removed). The clock is the fixed 1/45 s one, so
// the 0.5 s wait before the menu costs only the frames it spans; what is measured is the work
// (budget: 0.3 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/GameLaunch.h"
#include "engine/null/NullPlatform.h"

namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
    engine::NullPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<benchlaunch::FirstLaunch>();
        engine::Application::options().headless = true;
        engine::Engine::SetPlatform(&platform);
        state.ResumeTiming();
        if (!launch->ToMainMenu()) state.SkipWithError("the main menu never showed");
        state.PauseTiming();
        launch.reset();  // shuts the stand-ins down, then removes the folder
        state.ResumeTiming();
    }
    engine::Engine::SetPlatform(nullptr);
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
