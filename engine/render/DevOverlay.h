#pragma once
// DevOverlay: the development overlays. Immediate-mode labels are asked for each frame and drawn
// once, over everything, in that frame's screen passes (order 1000), then forgotten. Debug rays
// are kept for their duration but never drawn into the game's picture: development views and
// tests read them through Rays().
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Typesetter.h"

namespace engine {

class DevOverlay : public ScreenPass {
  public:
    struct Label {
        Rect rect;  ///< window pixels, top-left origin
        std::string text;
        TextSettings settings;
    };
    struct Ray {
        Vec3 start, direction;
        Color color;
        double until;  ///< unscaled time at which it goes
    };

    static DevOverlay& I();

    /// Draws text in `rect` (window pixels) this frame only.
    static void DrawLabel(const Rect& rect, const std::string& text, const TextSettings& settings);
    /// A ray from start along direction (its length included) for `duration` real seconds.
    static void DrawRay(Vec3 start, Vec3 direction, Color color, float duration);
    /// The rays still alive.
    static std::vector<Ray> Rays();
    /// The labels asked for since the last drawing (tests).
    static const std::vector<Label>& PendingLabels() { return I().mLabels; }

    void DrawScreen() override;

  private:
    std::vector<Label> mLabels;
    int mLabelFrame = -1;  ///< the frame the pending labels were asked for
    std::vector<Ray> mRays;
};

}  // namespace engine
