#pragma once
// UIRenderer: the screen pass that draws every canvas after the world, canvases in sorting
// order and each tree in sibling order (later siblings on top). Images go out as textured
// triangles (grey material: the texture's grey copy), labels run by run through the
// Typesetter; a RectMask clips its subtree. Headless runs draw into the null device.
#include "engine/render/RenderSystem.h"

namespace engine {

class Graphic;

class UIRenderer : public ScreenPass {
public:
    static UIRenderer& I();
    void DrawScreen() override;
    /// Graphics drawn by the last pass (tests).
    int drawnLastFrame() const { return mDrawn; }

private:
    void DrawGraphic(const Graphic* g);
    int mDrawn = 0;
};

}  // namespace engine
