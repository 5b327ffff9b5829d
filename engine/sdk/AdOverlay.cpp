/*
 * Draws the local network's current ad each time the screen pass runs and turns new taps into
 * Close or Click calls. All state comes from one CurrentView snapshot; layout is worked out afresh
 * from the screen size, so nothing is kept between frames.
 */
#include "engine/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"
#include "engine/render/Typesetter.h"
#include "engine/sdk/AdNetworkStandIn.h"

namespace engine::sdk {

namespace {
// Only a pointer in its Began phase counts, so a finger held down does not repeat the tap on later
// frames.
bool TappedIn(const Rect& r) {
    for (const auto& p : Input::pointers())
        if (p.phase == PointerPhase::Began && r.Contains(p.position)) return true;
    return false;
}
}  // namespace

void AdOverlay::DrawScreen() {
    auto view = mNetwork->CurrentView();
    Vec2i size = Graphics::screenSize();
    float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    TextSettings text;
    text.alignment = TextAlign::MiddleCenter;

    if (view.showing != AdNetworkStandIn::Showing::None) {
        Rect page{0, 0, w, h};
        Shapes::Rectangle(page, Color(0.08f, 0.08f, 0.12f, 1));
        text.fontSize = std::max(24.0f, h * 0.08f);
        bool rewarded = view.showing == AdNetworkStandIn::Showing::RewardedVideo;
        Typesetter::Draw(rewarded ? "Test Ad - Rewarded Video" : "Test Ad", {0, h * 0.3f, w, h * 0.15f}, text);
        text.fontSize = std::max(18.0f, h * 0.05f);
        // Rounding up keeps the number above zero while time remains: 4.2 seconds reads "5 s", and
        // "1 s" stays until the countdown ends.
        std::string countdown = view.secondsLeft > 0
                                    ? (rewarded ? "Reward in " : "Ends in ") +
                                          std::to_string(static_cast<int>(std::ceil(view.secondsLeft))) + " s"
                                    : std::string(rewarded ? "Reward earned" : "Finished");
        Typesetter::Draw(countdown, {0, h * 0.5f, w, h * 0.1f}, text);
        // The size scales with the height but never drops below 44. At 1920 by 1080 it is 86.4, so
        // the button starts at x 1812 and leaves a 21.6 margin at the right and top.
        float b = std::max(44.0f, h * 0.08f);
        Rect close{w - b * 1.25f, b * 0.25f, b, b};
        Shapes::RoundedRectangle(close, b * 0.2f, Color(0.85f, 0.85f, 0.85f, 1));
        TextSettings x = text;
        x.color = Color::Black();
        x.fontSize = b * 0.6f;
        Typesetter::Draw("X", close, x);
        // The button lies inside the page, so it is tested first; otherwise closing would count as
        // a click on the ad.
        if (TappedIn(close)) mNetwork->Close();
        else if (TappedIn(page)) mNetwork->Click();
        // Leaving here keeps the banner from being drawn or tapped while a full-screen ad is up.
        return;
    }
    if (view.bannerVisible) {
        float bh = std::max(50.0f, h * 0.09f);
        Rect strip{0, view.bannerTop ? 0 : h - bh, w, bh};
        Shapes::Rectangle(strip, Color(0.95f, 0.8f, 0.2f, 1));
        text.color = Color::Black();
        text.fontSize = bh * 0.45f;
        Typesetter::Draw("Test Banner", strip, text);
        if (TappedIn(strip)) mNetwork->Click();
    }
}

}  // namespace engine::sdk
