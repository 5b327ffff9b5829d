/*
 * Runs a repeating shine on an element through one endless routine. OnEnable looks up the shine
 * image and starts the routine, which resets the image, launches fade, slide and pulse together,
 * then sleeps for Interval. The positions and scale it resets to are captured once, before a sweep
 * has moved anything.
 */
#include "menus/UIFlashFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(UIFlashFX)
void UIFlashFX::DescribeFields(engine::ComponentType<UIFlashFX>& t) {
    t.Field("Duration", &UIFlashFX::Duration)
        .Field("Interval", &UIFlashFX::Interval)
        .Field("ScaleSize", &UIFlashFX::ScaleSize)
        .Field("DelayTime", &UIFlashFX::DelayTime);
}

void UIFlashFX::Awake() {
    mOriginScale = transform()->localScale();
}

void UIFlashFX::OnEnable() {
    // The search is repeated on a later enable only while no image is held, so mFXInitPos is not
    // overwritten by a position from mid-slide.
    if (!mFlashFX) {
        for (engine::Transform* child : transform()->children()) {
            if (child->gameObject()->name() != kShineName) continue;
            if (auto* img = child->gameObject()->GetComponent<engine::Image>()) {
                mFlashFX = engine::Ref<engine::Image>(img);
                if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>())
                    mFXInitPos = rt->anchoredPosition();
            }
            break;
        }
    }
    if (mFlashFX) StartRoutine(CRSweep());
}

engine::Routine UIFlashFX::CRSweep() {
    co_await engine::WaitForSeconds(DelayTime < 0 ? engine::Random::Range(0.0f, 1.0f) : DelayTime);
    while (true) {
        engine::Image* img = mFlashFX.get();
        if (!img) co_return;
        auto* rt = img->gameObject()->GetComponent<engine::RectTransform>();
        transform()->SetLocalScale(mOriginScale);
        engine::Tweens::Kill(img);
        // With Interval shorter than Duration, the last fade and slide could still be running and
        // would fight the new ones.
        if (rt) engine::Tweens::Kill(rt);
        const float half = Duration / 2;
        img->color = engine::Color(1, 1, 1, 0);
        // Two yoyo loops of half length: with Duration 0.6, alpha reaches 0.8 at 0.3 s and is back
        // at 0 when the slide ends.
        engine::Tweens::Fade(img, 0.8f, half)->SetLoops(2, engine::LoopType::Yoyo);
        if (rt) {
            rt->SetAnchoredPosition(mFXInitPos);
            engine::Tweens::Vector3(
                rt, [rt] { return engine::Vec3(rt->anchoredPosition(), 0); },
                [rt](engine::Vec3 v) {
                    rt->SetAnchoredPosition({v.x, v.y});
                },
                engine::Vec3(-mFXInitPos, 0), Duration);
        }
        engine::Tweens::Scale(transform(), engine::Vec3(ScaleSize, ScaleSize, ScaleSize), half)
            ->SetEase(engine::Ease::OutCubic)
            ->SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds(Interval);
    }
}

}  // namespace obol
