/*
 * Picks the sprite from the game time instead of counting frames, so a slow frame skips sprites
 * and does not delay the cycle. OnEnable draws the random offset, and Update asks IndexAt for the
 * index.
 */
#include "menus/UISpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace obol {

OBOL_REGISTER_COMPONENT(UISpriteAnimation)
void UISpriteAnimation::DescribeFields(engine::ComponentType<UISpriteAnimation>& t) {
    t.Field("SpriteList", &UISpriteAnimation::SpriteList).Field("SwapDelay", &UISpriteAnimation::SwapDelay);
}

void UISpriteAnimation::OnEnable() {
    if (SwapDelay <= 0.01f) SwapDelay = 0.1f;
    mOffset = SpriteList.empty() ? 0 : engine::Random::Range(0, static_cast<int>(SpriteList.size()));
}

int UISpriteAnimation::IndexAt(double time) const {
    int n = static_cast<int>(SpriteList.size());
    if (n == 0) return -1;
    float delay = SwapDelay <= 0.01f ? 0.1f : SwapDelay;
    // At time 0.26 with delay 0.1 the step is 3; offset 2 and four sprites give index 1.
    long long step = engine::Mathf::RoundToInt(static_cast<float>(time) / delay);
    long long i = (step + mOffset) % n;
    // The remainder of a negative step is negative, so n is added.
    return static_cast<int>(i < 0 ? i + n : i);
}

void UISpriteAnimation::Update() {
    int i = IndexAt(engine::Time::time);
    if (i < 0) return;  // nothing to show
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(SpriteList[i]);
}

}  // namespace obol
