/*
 * Drives the ad overlay with simulated taps and checks what the ad network reports back. A tap is
 * put into the input state, DrawScreen handles it while drawing, and the network then calls the
 * listener, whose counters the test polls. The order matters: a press must be followed by a new
 * input frame before the overlay is drawn.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/sdk/AdNetworkStandIn.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/Settings.h"
#include "tests/support/Harness.h"

using namespace engine::sdk;

namespace {

template <typename P>
bool WaitFor(P pred) {
    for (int i = 0; i < 2000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

struct AdOverlayTest : ::testing::Test {
    testsupport::Harness h;
    engine::NullRenderDevice device;
    // Atomic because the network calls its listener from a thread of its own while the test polls
    // these.
    std::atomic<int> closed{0}, clicked{0};
    void SetUp() override {
        // Loading is nearly instant, but showing lasts 30 seconds, so the ad cannot run out by
        // itself during the test.
        engine::Settings::SetForTests(engine::json::parse(R"({"ads":{"standIn":{"loadSeconds":0.01,"showSeconds":30}}})"));
        device.SetOutputSize({800, 600});
        engine::Graphics::SetDevice(&device);
        engine::Input::Reset();
    }
    void TearDown() override {
        // The device is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        engine::Graphics::SetDevice(nullptr);
        engine::Input::Reset();
        engine::Settings::Reload();
    }
    void Tap(engine::Vec2 at) {
        engine::Input::PointerDown(1, at);
        engine::Input::BeginFrame();
    }
};

TEST_F(AdOverlayTest, CloseButtonEndsTheAdAndATapElsewhereIsAClick) {
    AdNetworkStandIn net;
    auto l = std::make_shared<AdNetworkListener>();
    l->interstitialClosed = [this] { ++closed; };
    l->interstitialClicked = [this] { ++clicked; };
    net.SetListener(l);
    net.SetAutoClose(false);  // as in a window: the ad waits for its close button
    net.Init("key", {"R", "I", "B"});
    net.LoadInterstitial();
    ASSERT_TRUE(WaitFor([&] { return net.IsInterstitialReady(); }));
    net.ShowInterstitial();
    AdOverlay overlay(&net);

    Tap({400, 300});  // the middle of the page
    overlay.DrawScreen();
    engine::Input::PointerUp(1, {400, 300});
    ASSERT_TRUE(WaitFor([&] { return clicked.load() == 1; }));
    EXPECT_EQ(closed.load(), 0);

    // The close button sits in the top-right corner.
    engine::Input::BeginFrame();
    // At 800 pixels wide this is the point (760, 40), 40 in from both the right and top edges.
    Tap({800 - 40, 40});
    overlay.DrawScreen();
    ASSERT_TRUE(WaitFor([&] { return closed.load() == 1; }));
    EXPECT_EQ(net.CurrentView().showing, AdNetworkStandIn::Showing::None);
}

}  // namespace
