#pragma once
// UIRenderer: draws every canvas, in sorting order and sibling order, through the renderer.
// Headless runs have no renderer and draw nothing.
namespace engine {

class UIRenderer {
public:
    static void DrawAll();
};

}  // namespace engine
