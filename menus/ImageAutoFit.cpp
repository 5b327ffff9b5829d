/*
 * Scales an image up once at start by the ratio between the sprite's and the rectangle's
 * proportions; FitFactor computes the ratio and Start applies it.
 */
#include "menus/ImageAutoFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ImageAutoFit)
void ImageAutoFit::DescribeFields(engine::ComponentType<ImageAutoFit>& t) {
    t.Field("AutoDestroy", &ImageAutoFit::AutoDestroy);
}

float ImageAutoFit::FitFactor() const {
    auto* img = gameObject()->GetComponent<engine::Image>();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!img || !rt || img->sprite.empty()) return 1.0f;
    auto sprite = engine::Resources::Load<engine::Sprite>(img->sprite);
    if (!sprite) return 1.0f;
    const engine::Vec2 spriteSize = sprite->region().size(), rectSize = rt->rect().size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rectSize.x <= 0 || rectSize.y <= 0) return 1.0f;
    const float s = spriteSize.x / spriteSize.y, r = rectSize.x / rectSize.y;
    // The larger proportion over the smaller, so the factor is never below 1: a 200 x 100 sprite
    // in a 100 x 100 rectangle has s = 2 and r = 1 and gives 2.
    return s <= r ? r / s : s / r;
}

void ImageAutoFit::Start() {
    // Multiplies the scale already there, so a second run would enlarge it again.
    transform()->SetLocalScale(transform()->localScale() * FitFactor());
    if (AutoDestroy) engine::GameObject::Destroy(this);
}

}  // namespace obol
