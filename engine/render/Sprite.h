#pragma once
// Sprite: a region of a texture with a pivot and a pixels-per-unit scale.
//   Resources::Load<Sprite>("Effects/spark")   // "Effects/spark.png" whole, pivot at the centre,
//                                              // or "Effects/spark.json":
//   { "texture": "Effects/atlas", "region": [x, y, w, h], "pivot": [0.5, 0], "pixelsPerUnit": 100 }
// region is in texels with (0,0) at the texture's top-left; pivot is in 0..1 of the region
// with (0,0) at its bottom-left, as world space has y up.
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const Texture> texture, Rect region, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    /// The whole texture.
    explicit Sprite(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                    float pixelsPerUnit = 100.0f);

    const std::shared_ptr<const Texture>& texture() const { return mTexture; }
    const Rect& region() const { return mRegion; }
    Vec2 pivot() const { return mPivot; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    /// Size in world units (region / pixelsPerUnit).
    Vec2 worldSize() const;
    /// Texture coordinates of the region (0..1, top-left origin).
    Rect uvRect() const;
    std::string name;

private:
    std::shared_ptr<const Texture> mTexture;
    Rect mRegion;
    Vec2 mPivot{0.5f, 0.5f};
    float mPixelsPerUnit = 100.0f;
};

template <>
struct ResourceLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& path);
};

}  // namespace engine
