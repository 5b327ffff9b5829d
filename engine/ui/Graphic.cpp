/*
 * Works out a graphic's draw colour from its own colour, the button tint and the canvas groups,
 * and hit-tests its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float Graphic::GroupAlpha() const {
    const uint64_t pass = UIRenderer::CurrentPass();
    // The stored alpha counts only when stamped with the current, nonzero pass; otherwise the
    // groups are walked again, so a stale value is not used.
    return pass != 0 && pass == mGroupAlphaPass ? mGroupAlpha : CanvasGroup::EffectiveAlpha(gameObject());
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    c.a *= GroupAlpha();
    return c;
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
