#pragma once
// AdOverlay: how the local ad network looks in a real window. A full-screen ad is a dark page
// with "Test Ad", the countdown and a close button (top right); a tap elsewhere on it is a click.
// The banner is a strip at the top or the bottom edge. Registered only when the platform draws
// (the headless backend lets ads complete after their set time instead). Main thread only.
#include "engine/render/RenderSystem.h"

namespace engine::sdk {

class AdNetworkStandIn;

class AdOverlay : public ScreenPass {
public:
    explicit AdOverlay(AdNetworkStandIn* network) : mNetwork(network) {}
    void DrawScreen() override;

private:
    AdNetworkStandIn* mNetwork;
};

}  // namespace engine::sdk
