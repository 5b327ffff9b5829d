#pragma once
// Material: how a renderer's geometry is drawn: blend mode, optional texture, named colour
// properties and a grey switch. SDL's renderer has no shaders, so a material is a recipe:
//   final colour = vertex colour * "_Color" * "_EmisColor"  (each white when absent)
//   grey:          the texture's greyscale copy, and the tint's luminance.
//   Resources::Load<Material>("Materials/Additive") reads "Materials/Additive.json":
//   { "blend": "additive", "texture": "Effects/glow", "colors": { "_EmisColor": "#FFD040" } }
#include <map>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(BlendMode blend, std::string name = {}) : name(std::move(name)), blend(blend) {}

    std::string name;
    BlendMode blend = BlendMode::Alpha;
    /// Used by renderers that bring no texture of their own (particles, shapes).
    std::shared_ptr<const Texture> texture;
    bool grey = false;
    /// Scrolls a sprite's texture inside its quad, in fractions of the sprite's region; the
    /// region wraps around (a sprite renderer draws the two or four wrapped pieces).
    Vec2 mainTextureOffset{0.0f, 0.0f};

    /// Named colours ("_Color", "_EmisColor", ...). Unknown names read white.
    void SetColor(const std::string& property, Color c) { mColors[property] = c; }
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return mColors.count(property) > 0; }
    const std::map<std::string, Color>& colors() const { return mColors; }

    /// The colour every vertex is multiplied by (see above).
    Color Tint() const;
    /// A copy of this material drawn in greys (locked items, disabled icons).
    std::shared_ptr<Material> GreyVariant() const;

    /// The shared default: alpha blending, no texture, no properties.
    static const std::shared_ptr<const Material>& Default();
    /// The shared additive default.
    static const std::shared_ptr<const Material>& DefaultAdditive();

private:
    std::map<std::string, Color> mColors;
};

template <>
struct ResourceLoader<Material> {
    static std::shared_ptr<Material> Load(const std::string& path);
};

}  // namespace engine
