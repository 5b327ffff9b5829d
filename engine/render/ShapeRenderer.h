#pragma once
// ShapeRenderer: a shape drawn in world space at its transform, for templates and debug art.
//   { "type": "ShapeRenderer", "shape": "roundedRectangle", "size": [4, 2], "radius": 0.5,
//     "color": "#3080FF", "blend": "additive", "thickness": 0.2, "points": [[0,0],[1,0],[0,1]],
//     "colorBottom": "#000000" }
// shape: rectangle | roundedRectangle | circle | ring | capsule | polygon | line | gradient.
// The shape is centred on the object (size = full width/height; circle radius = size.x / 2;
// capsule horizontal along size.x; line from points[0] to points[1]).
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ShapeRenderer : public Renderer {
    OBOL_COMPONENT(ShapeRenderer)
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Ring, Capsule, Polygon, Line, Gradient };
    Shape shape = Shape::Rectangle;
    Vec2 size{1, 1};
    float radius = 0.25f;
    float thickness = 0.1f;
    Color color = Color::White();
    Color colorBottom = Color::White();  ///< gradient: the bottom colour (color is the top)
    BlendMode blend = BlendMode::Alpha;
    std::vector<Vec2> points;

    void Render() override;
    /// The shape's local box (the line's points) through the object's world transform.
    bool WorldBounds(Rect& out) const override;
};

}  // namespace engine
