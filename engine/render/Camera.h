#pragma once
// Camera: the orthographic 2D camera. It looks down -z at its transform's world position
// (rotation about z included); orthographicSize is half the view's height in world units and
// the view's width follows the window's aspect. Screen points are window pixels with the
// origin at the top-left and y down (the same space as Graphics' screen space and touches).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class Camera : public Component {
    OBOL_COMPONENT(Camera)
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Among enabled cameras the highest depth is the main one (ties: the first enabled).
    int depth = 0;

    /// Window width / height (1.78 at 1280x720); read every frame by the game.
    float aspect() const;
    /// The camera that draws the world: highest depth among enabled cameras; null when none.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allEnabled();

    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// z of the result is the camera's z (the plane the view sits on).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World -> window pixels as a matrix (what Graphics uses in world space).
    Affine2D WorldToScreenMatrix() const;
    /// The visible world rectangle (axis-aligned bounds when the camera is rotated).
    Rect ViewRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
