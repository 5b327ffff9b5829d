#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). Colour, whether the pointer
// hits it, and the grey material (drawn desaturated: locked cards, disabled offers).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class RectTransform;
class Canvas;

enum class UIMaterial { Default, Grey };

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Hit by pointer events (and blocks what lies below it).
    bool raycastTarget = true;
    UIMaterial material = UIMaterial::Default;
    /// Multiplier set by a button's tint transition (not serialised).
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    /// colour x tint, with the alpha of the canvas groups above.
    Color DrawColor() const;
    /// The product of the alphas of the canvas groups on and above this graphic. While the UI
    /// is drawn, the value the renderer found on its way down the tree (no lookup).
    float GroupAlpha() const;
    void SetMaterial(UIMaterial m) { material = m; }
    bool isGrey() const { return material == UIMaterial::Grey; }

    /// Fills mesh with the triangles to draw in local space (Text lays out glyphs instead).
    virtual void Populate(UIMesh& mesh) const { mesh.Clear(); }
    /// Whether a screen point hits it (rectangle test; subclasses may refine).
    virtual bool HitTest(Vec2 screenPoint) const;

protected:
    friend class UIRenderer;
    // The group alpha the renderer found for this graphic in its pass number mGroupAlphaPass.
    mutable float mGroupAlpha = 1.0f;
    mutable uint64_t mGroupAlphaPass = 0;

    template <typename T>
    static void DescribeGraphic(ComponentType<T>& t) {
        t.Custom("color", [](T& x, const json& j, BuildContext&) { x.color = j.get<Color>(); })
            .Custom("raycastTarget", [](T& x, const json& j, BuildContext&) { x.raycastTarget = j.get<bool>(); })
            .Custom("material", [](T& g, const json& j, BuildContext&) {
                std::string m = j.get<std::string>();
                if (m == "Grey" || m == "UI/Grey") g.material = UIMaterial::Grey;
                else if (m == "Default" || m.empty()) g.material = UIMaterial::Default;
                else throw std::invalid_argument("unknown UI material " + m);
            });
    }
};

}  // namespace engine
