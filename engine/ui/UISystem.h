#pragma once
// UISystem: the engine system of the UI. At the start of each frame (after the main-thread
// dispatcher) it lays out every canvas and dispatches the pointer input injected since the
// last frame; in the render phase it draws the canvases over the world.
#include "engine/core/Engine.h"

namespace engine {

class UISystem : public EngineSystem {
public:
    static UISystem& I();
    /// Registers the system with the engine once (canvases and input injection call it).
    static void EnsureRegistered();

    void FrameStart() override;
    void Render() override;
    void Shutdown() override;

private:
    bool mRegistered = false;
};

}  // namespace engine
