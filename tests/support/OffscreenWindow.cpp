/*
 * Opens a software-rendered, silent SDL window and, on top of it, steps the booted game to the
 * main menu. The window comes first, then the boot, then the wait; a step that fails reports
 * itself and returns null.
 */
#include "tests/support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/CanvasManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"

namespace testsupport {

std::unique_ptr<engine::SdlPlatform> OpenOffscreenWindow(int width, int height) {
    engine::Engine::Reset();
    engine::Resources::SetRoot(Harness::SourceDir() + "/assets");
    engine::SdlPlatformOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.audio = false;
    return std::make_unique<engine::SdlPlatform>(o);
}

std::unique_ptr<engine::SdlPlatform> BootToTheMainMenuInWindow(Harness& h, int width, int height) {
    auto window = OpenOffscreenWindow(width, height);
    if (!window->ok()) {
        ADD_FAILURE() << "offscreen SDL window unavailable";
        return nullptr;
    }
    engine::Canvas::ClearScreenSize();
    if (!BootGame(h)) {
        ADD_FAILURE() << "the game did not boot (scene 0 did not load)";
        return nullptr;
    }
    // The condition is tested before each frame and once after the last, giving the menu 120
    // frames, or 120 / 45 = 2.67 s of game time, to show.
    if (!h.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120)) {
        ADD_FAILURE() << "the main menu never showed";
        return nullptr;
    }
    return window;
}

}  // namespace testsupport
