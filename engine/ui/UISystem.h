#pragma once
// UISystem: the engine system of the UI. At the start of each frame (after the main-thread
// dispatcher) it lays out every canvas and dispatches the pointer input of the frame (the input
// system's pointers and anything injected into the EventSystem); the UIRenderer screen pass
// draws the canvases over the world.
#include "engine/core/Engine.h"

namespace engine {

class UISystem : public EngineSystem {
public:
    static UISystem& I();
    /// Registers the system with the engine once (canvases and input injection call it).
    static void EnsureRegistered();

    void FrameStart() override;
    void Shutdown() override;
    /// Turns this frame's pointers of the input system into EventSystem input (window pixels,
    /// y down -> UI pixels, y up). Called by FrameStart.
    static void FeedPointersFromInput();

private:
    bool mRegistered = false;
};

}  // namespace engine
