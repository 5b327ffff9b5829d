#pragma once
// Image: a sprite (texture by resource path) or a plain colour when no sprite is set, drawn
// simple (stretched over the rectangle), sliced (nine-slice: the border keeps its size) or
// filled (only fillAmount of it shown, cut horizontally, vertically or radially).
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class Image : public Graphic {
    OBOL_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    /// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

    /// Resource path of the sprite's texture (no extension); empty draws the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Nine-slice border in canvas units: left, bottom, right, top.
    Vec4 border{0, 0, 0, 0};
    /// Keeps the sprite's aspect ratio inside the rectangle (simple type only).
    bool preserveAspect = false;

    float fillAmount() const { return mFillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float v);
    void SetSprite(const std::string& path) { sprite = path; }
    /// The sprite's texture, loaded again only when `sprite` names another one (null: no
    /// sprite, or it could not be loaded).
    const std::shared_ptr<const Texture>& texture() const;

    void Populate(UIMesh& mesh) const override;

    /// Pixel size of the sprite's texture, (0,0) without one. Asks the cached texture, so it
    /// costs no lookup once `sprite` has been loaded.
    Vec2 spriteSize() const;

  private:
    void PopulateSimple(UIMesh& mesh, Rect r, Color c) const;
    void PopulateSliced(UIMesh& mesh, Rect r, Color c) const;
    void PopulateFilled(UIMesh& mesh, Rect r, Color c) const;
    float mFillAmount = 1.0f;
    mutable std::string mTexturePath;
    mutable std::shared_ptr<const Texture> mTexture;
};

}  // namespace engine
