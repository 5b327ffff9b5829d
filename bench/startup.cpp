// Start-up cost: from loading scene 0 to the main menu being shown, on the headless backend.
// The clock is the fixed 1/45 s one, so the specified 0.5 s wait costs only the frames it
// spans; what is measured is the work (budget: 0.3 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/null/NullPlatform.h"
#include "engine/resources/Resources.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"

namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
    std::string dir = std::filesystem::temp_directory_path() / ("obol-bench-start-" + std::to_string(getpid()));
    auto& o = engine::Application::options();
    o.headless = true;
    o.dataDir = dir;
    o.deviceId = "bench-device";
    engine::Device::ResetCache();
    engine::Resources::SetRoot(std::string(OBOL_SOURCE_DIR) + "/assets");
    engine::NullPlatform platform;
    engine::Engine::SetPlatform(&platform);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        std::filesystem::remove_all(dir);
        Corvid::SaveGameManager::I().Reset();
        obol::ConfigDataManager::ResetForTests();
        engine::Resources::ClearCache();  // a launch reads every asset from disk
        obol::MainMenu::HasVisitMainMenu = false;
        state.ResumeTiming();
        engine::SceneManager::LoadScene(0);
        int frames = 0;
        while (!Corvid::CanvasManager::IsSpecificUIShown("MainMenu") && frames < 200) {
            engine::Engine::Frame(1.0 / 45.0);
            ++frames;
        }
        if (frames >= 200) state.SkipWithError("the main menu never showed");
    }
    engine::Engine::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
