#pragma once
// SpriteRenderer: draws a Sprite at its transform: the sprite's pivot sits on the object's
// position, its size is the sprite's world size times the transform's scale.
//   { "type": "SpriteRenderer", "sprite": "Effects/spark", "color": "#FFFFFFFF",
//     "flipX": false, "sortingLayer": "Effect", "sortingOrder": 3, "material": "Materials/Add" }
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
    OBOL_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    /// World-space bounds of the drawn quad (empty rect without a sprite).
    Rect bounds() const;
    void Render() override;
};

}  // namespace engine
