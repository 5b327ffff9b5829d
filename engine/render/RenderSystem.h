#pragma once
// RenderSystem: the Render phase. Each frame it starts the device's frame (cleared to the main
// camera's background), selects world space through Camera::main(), draws every enabled
// Renderer in sorting order, then runs the screen passes (the UI canvas, the touch controls,
// debug overlays) in their order, in screen space, and flushes. The renderers are not drawn in
// a frame where a screen pass covers the whole window opaquely (a full-screen menu).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Renderer;

/// Something drawn in window pixels after the world (the UI canvas, the touch-controls kit).
class ScreenPass {
public:
    virtual ~ScreenPass() = default;
    /// Called with screen space selected; draw with Graphics, Shapes, Typesetter.
    virtual void DrawScreen() = 0;
    /// Asked each frame before the world is drawn: true when this frame's DrawScreen will paint
    /// every window pixel opaquely, so that the world need not be drawn under it. A pass may
    /// do here the work DrawScreen needs to answer it, and keep it for this frame's DrawScreen.
    virtual bool CoversWindow() { return false; }
};

class RenderSystem : public EngineSystem {
public:
    static RenderSystem& I();

    /// Registers a screen pass; lower order draws first (the UI canvas uses 0, the touch
    /// controls 100, debug overlays 1000). Registering again changes the order.
    void AddScreenPass(ScreenPass* pass, int order);
    void RemoveScreenPass(ScreenPass* pass);

    /// Renderers register themselves when enabled; ordering is done here.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    /// The renderers in the order of the last frame (tests).
    std::vector<Renderer*> SortedRenderers() const;

    /// Draws one whole frame now (the Render phase calls it; the screenshot path redraws).
    void RenderFrame();
    /// The view test: every renderer with world bounds is checked against every enabled
    /// camera's view; each one that was seen and is seen by none now sends OnBecameInvisible to
    /// the components of its object. RenderFrame runs it before drawing.
    void UpdateVisibility();
    void Render() override { RenderFrame(); }
    void Shutdown() override {}

    int framesRendered() const { return mFrames; }
    /// False when the last frame left the world out under a screen pass covering the window.
    bool worldDrawnLastFrame() const { return mWorldDrawn; }

  private:
    struct SortKey {
        int layer, order;
        float z;
        uint64_t serial;
    };
    /// The enabled renderers in drawing order, into out (reusing keyed as scratch).
    void Sort(std::vector<Renderer*>& out, std::vector<std::pair<SortKey, Renderer*>>& keyed) const;
    std::vector<Renderer*> mRenderers;
    std::vector<std::pair<int, ScreenPass*>> mPasses;
    // Reused every frame, so that drawing allocates nothing once they have grown to fit.
    std::vector<Renderer*> mSorted;
    std::vector<std::pair<SortKey, Renderer*>> mKeyed;
    std::vector<std::pair<int, ScreenPass*>> mPassesThisFrame;
    // UpdateVisibility's buffers, kept so a steady frame allocates nothing.
    std::vector<Rect> mViews;
    std::vector<Ref<GameObject>> mLeaving;
    std::vector<Component*> mTold;  // the components of one leaving object
    bool mInFrame = false;
    bool mWorldDrawn = true;
    int mFrames = 0;
};

}  // namespace engine
