#pragma once
// UIRenderer: the screen pass that draws every canvas after the world, canvases in sorting
// order and each tree in sibling order (later siblings on top). Images go out as textured
// triangles (grey material: the texture's grey copy), labels run by run through the
// Typesetter; a RectMask clips its subtree. Headless runs draw into the null device.
//
// One walk down the trees each frame finds the graphics with the canvas groups' alpha and the
// masks' clip that apply to each (nothing is looked up again per graphic). Whatever lies
// wholly under an opaque graphic covering the whole window is not drawn, the world included:
// the walk is made when the frame asks whether the pass covers the window, before the world. Labels keep
// their glyphs between frames, and the walk reuses its buffers: a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;

class UIRenderer : public ScreenPass {
public:
    static UIRenderer& I();
    /// The pass for the canvases drawn over the touch controls (Canvas::overTouchControls).
    static UIRenderer& OverTouchControls();
    void DrawScreen() override;
    /// Walks the canvases for this frame: true when an opaque graphic covers the whole window.
    bool CoversWindow() override;
    /// Graphics drawn by the last pass (tests).
    int drawnLastFrame() const { return mDrawn; }
    /// Graphics left out of the last pass because an opaque full-window graphic covered them.
    int coveredLastFrame() const { return mCovered; }
    /// Non-zero while a pass runs: graphics then take their group alpha from the walk.
    static uint64_t CurrentPass();

private:
    struct Item {
        const Graphic* graphic;
        int clip;  // index into mClips, or -1
    };
    /// The walk down the canvases, and the first graphic that can be seen.
    void Collect();
    void Walk(GameObject* go, float alpha, int clip);
    bool FillsWindow(const Graphic* g, int clip) const;
    void DrawGraphic(const Item& item);
    void DrawText(const Text& text, const class RectTransform& rt);
    explicit UIRenderer(bool overControls = false) : mOverControls(overControls) {}
    bool mOverControls = false;
    int mDrawn = 0;
    int mCovered = 0;
    // What the last walk found: the graphics from mFirst up are drawn.
    size_t mFirst = 0;
    bool mFilled = false;    // an opaque graphic covers the window
    uint64_t mWalkPass = 0;  // the pass number the walk noted the graphics' alpha under
    int mWalkFrame = -1;     // the frame it was made for (-1: used up, walk again)
    std::vector<Item> mItems;
    struct Clip {
        Rect rect;   // the mask's window rectangle
        int parent;  // the next mask above, or -1
    };
    std::vector<Clip> mClips;
    std::vector<Canvas*> mCanvases;
    UIMesh mMesh;
    std::vector<Vertex> mVerts;
};

}  // namespace engine
