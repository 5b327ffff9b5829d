// The real main menu, whole frames (update, layout, drawing and presenting) through the
// software renderer, on a first launch: the splash still lies under the menu, and the VS screen
// the first launch goes on to is closed, so the menu stays. Once with the first-launch policy
// popup open over it, once with the popup closed; at 1280x720 and at 2400x1080 (a wide phone).
// Targets: a quarter of the 45 fps budget at 1280x720 (5.5 ms), half of it at 2400x1080, and no
// heap allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/GameLaunch.h"
#include "bench/support/SoftwareWindow.h"
#include "engine/render/Graphics.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

void MenuFrame(benchmark::State& state, bool popup) {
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
        benchlaunch::FirstLaunch::Step(135);  // opening animations end
        bool open = !Corvid::CanvasManager::OpenedScreens(Corvid::eUILayer::Popup).empty();
        if (popup && !open) Corvid::CanvasManager::Push("Popup/PolicyPopup");
        if (!popup) Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        benchlaunch::FirstLaunch::Step(135);
        if (!Corvid::CanvasManager::IsSpecificUIShown("MainMenu") ||
            Corvid::CanvasManager::IsSpecificUIShown("PreBattle")) {
            state.SkipWithError("the main menu is not the screen shown");
            return;
        }
        // For a look at the frame, before the timed frames and after them (drawn then from
        // what the timed frames kept of it, and again whole).
        const char* shot = std::getenv("OBOL_BENCH_SCREENSHOT");
        auto screenshot = [&](const char* when) {
            if (shot)
                platform.SaveScreenshot(std::string(shot) + (popup ? "_popup_" : "_") +
                                        std::to_string(state.range(0)) + when + ".png");
        };
        screenshot("");
        benchframe::TimeFrames(state, [&] {
            Engine::Frame(1.0 / 45.0);
            platform.EndFrame(0);
        });
        screenshot("_after");
        if (shot) {  // the same frame drawn whole, to compare with
            Graphics::device().SetFrameReuse(false);
            screenshot("_after_whole");
            Graphics::device().SetFrameReuse(true);
        }
        state.counters["drawCalls"] = Graphics::device().stats().drawCalls;
        state.counters["triangles"] = Graphics::device().stats().triangles;
        state.counters["reusedDraws"] = Graphics::device().stats().reusedDraws;
        Engine::SetPlatform(nullptr);
    }
}

void BM_MainMenu(benchmark::State& state) {
    MenuFrame(state, false);
}
void BM_MainMenuWithPopup(benchmark::State& state) {
    MenuFrame(state, true);
}

}  // namespace

BENCHMARK(BM_MainMenu)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuWithPopup)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
