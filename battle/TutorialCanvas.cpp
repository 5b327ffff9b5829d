/*
 * Lays out and animates the tutorial overlay on request; it decides nothing about which step runs.
 * ShowTutorial comes first, because it measures mCanvasSize, which message placement, blocker
 * layout and the full-screen blocker all use. Each step then calls SetMessage and SetMask,
 * DoneTutorial covers the pause before the next one, and HideTutorial closes the overlay. World
 * positions and overlay units are mixed on purpose, with WorldScale and WorldToLocal converting
 * between them.
 */
#include "battle/TutorialCanvas.h"

#include "battle/TutorialManager.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TutorialCanvas)

void TutorialCanvas::DescribeFields(engine::ComponentType<TutorialCanvas>& t) {
    t.RefList("Mask", &TutorialCanvas::Mask)
        .Ref("FadeBG", &TutorialCanvas::FadeBG)
        .RefList("IgnoreImage", &TutorialCanvas::IgnoreImage)
        .RefList("HandHolder", &TutorialCanvas::HandHolder)
        .Ref("MC", &TutorialCanvas::MC)
        .Ref("TutorialText", &TutorialCanvas::TutorialText)
        .Ref("TutorialProgressText", &TutorialCanvas::TutorialProgressText)
        .Ref("SkipButton", &TutorialCanvas::SkipButton);
}

namespace {
// Accepts null, so an overlay with an unassigned field skips that element.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

engine::RectTransform* TutorialCanvas::rectTransform() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

float TutorialCanvas::WorldScale() const {
    return transform()->lossyScale().x;
}

void TutorialCanvas::Awake() {
    HideMasksAndHands();
    Show(FadeBG.get(), false);
    Show(MC.get(), false);
    Show(TutorialProgressText.get(), false);
    if (SkipButton)
        SkipButton->onClick.AddListener([] {
            if (TutorialManager* m = TutorialManager::instance()) m->SkipTutorial();
        });
}

void TutorialCanvas::HideMasksAndHands() {
    for (auto& m : Mask) Show(m.get(), false);
    for (auto& h : HandHolder) Show(h.get(), false);
}

void TutorialCanvas::ShowTutorial() {
    if (engine::RectTransform* rt = rectTransform()) mCanvasSize = rt->size();
    for (auto& b : IgnoreImage) Show(b.get(), true);
    Show(SkipButton.get(), true);
}

void TutorialCanvas::ShowFadeBG() {
    engine::Image* bg = FadeBG.get();
    if (!bg) return;
    Show(bg, true);
    // A fade-out left over from HideTutorial would otherwise compete with the new fade-in for the
    // same alpha.
    engine::Tweens::Kill(bg);
    bg->color.a = 0;
    engine::Tweens::Fade(bg, kFadeAlpha, 0.5f);
}

void TutorialCanvas::HideTutorial() {
    if (engine::Image* bg = FadeBG.get()) {
        engine::Tweens::Kill(bg);
        engine::Tweens::Fade(bg, 0, 0.3f);
    }
    if (engine::RectTransform* mc = MC.get()) {
        engine::Tweens::Kill(mc);
        // The tween may end after the box is destroyed; the captured Ref then tests false and the
        // callback does nothing.
        engine::Ref<engine::RectTransform> box(mc);
        engine::Tweens::Scale(mc, 0.5f, 0.2f)->OnComplete([box] {
            if (box) box->gameObject()->SetActive(false);
        });
    }
    HideMasksAndHands();
    for (auto& b : IgnoreImage) Show(b.get(), false);
    // The skip button belongs to a running tutorial: it goes with the overlay.
    Show(SkipButton.get(), false);
}

void TutorialCanvas::DoneTutorial(const std::string& content) {
    HideMasksAndHands();
    if (!IgnoreImage.empty() && IgnoreImage[0]) {
        engine::RectTransform* b = IgnoreImage[0].get();
        Show(b, true);
        // Zero offset and the full overlay size turn blocker 0 into a cover for the whole overlay.
        // The next SetMask with a gesture shrinks it back to its side of the target.
        b->SetAnchoredPosition({0, 0});
        b->SetSizeDelta(mCanvasSize);
    }
    if (TutorialText) TutorialText->text = content;
}

void TutorialCanvas::SetMessage(bool isShow, const std::string& message, engine::Vec2 pos, bool zoomFX) {
    engine::RectTransform* mc = MC.get();
    Show(mc, isShow);
    if (!isShow || !mc) return;
    // Stops a shrink begun by HideTutorial, whose completion would deactivate the box just shown.
    engine::Tweens::Kill(mc);
    if (zoomFX) {
        float s = WorldScale();
        // pos is a fraction of the overlay, scaled to world pixels: (0.3, 0.775) on 1920 x 1080
        // units at scale 0.5 gives (288, 418.5).
        mc->SetPosition({pos.x * mCanvasSize.x * s, pos.y * mCanvasSize.y * s, mc->position().z});
        mc->SetLocalScale({0.5f, 0.5f, 1});
        engine::Tweens::Scale(mc, 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    } else {
        mc->SetLocalScale({1, 1, 1});
    }
    if (TutorialText) TutorialText->text = message;
}

void TutorialCanvas::SetMask(int maskIndex, engine::Vec2 targetPos, engine::Vec2 targetSize, bool zoomFX,
                             engine::Vec2 handPos, eTutorialInputType inputType, float maskScale) {
    if (maskIndex < 0 || maskIndex >= static_cast<int>(Mask.size())) return;
    engine::Image* mask = Mask[maskIndex].get();
    if (!mask) return;
    Show(mask, true);
    auto* mrt = dynamic_cast<engine::RectTransform*>(mask->transform());
    if (!mrt) return;
    mrt->SetPosition({targetPos.x, targetPos.y, mrt->position().z});
    mrt->SetSizeDelta(targetSize * maskScale);
    if (zoomFX) {
        engine::Tweens::Kill(mrt);
        mrt->SetLocalScale({1.5f, 1.5f, 1});
        engine::Tweens::Scale(mrt, 1.0f, 0.2f);
    }
    // With None the blockers and hands stay as they are, so a second, purely decorative mask can
    // follow without disturbing the touch area of the first.
    if (inputType != eTutorialInputType::None) {
        const float W = mCanvasSize.x, H = mCanvasSize.y;
        engine::Vec2 c{0, 0};
        if (engine::RectTransform* self = rectTransform()) c = self->WorldToLocal(targetPos);
        const float xMin = c.x - targetSize.x / 2, xMax = c.x + targetSize.x / 2;
        const float yMin = c.y - targetSize.y / 2, yMax = c.y + targetSize.y / 2;
        // Right, left, below and above, each centred between a target edge and the overlay edge.
        // On 1920 x 1080 with a 200 x 200 target at (600, -300), the right blocker is centred at x
        // 830 with width 260, spanning 700 to 960, and the lower one at y -470 with height 140,
        // spanning -540 to -400. The open area uses targetSize without maskScale.
        const engine::Vec2 pos[4] = {{(xMax + W / 2) / 2, 0},
                                     {(xMin - W / 2) / 2, 0},
                                     {c.x, (yMin - H / 2) / 2},
                                     {c.x, (yMax + H / 2) / 2}};
        const engine::Vec2 size[4] = {
            {W / 2 - xMax, H}, {W / 2 + xMin, H}, {targetSize.x, H / 2 + yMin}, {targetSize.x, H / 2 - yMax}};
        for (size_t i = 0; i < 4 && i < IgnoreImage.size(); ++i) {
            engine::RectTransform* b = IgnoreImage[i].get();
            if (!b) continue;
            Show(b, true);
            b->SetAnchoredPosition(pos[i]);
            b->SetSizeDelta(size[i]);
        }
        if (maskIndex < static_cast<int>(HandHolder.size()) && HandHolder[maskIndex]) {
            engine::RectTransform* hand = HandHolder[maskIndex].get();
            Show(hand, true);
            hand->SetPosition({handPos.x, handPos.y, hand->position().z});
            if (auto* anim = hand->gameObject()->GetComponent<engine::StateAnimator>())
                anim->SetInteger("StateIndex", static_cast<int>(inputType));
        }
    }
    // Siblings later in the order draw on top, which keeps the message above masks and blockers
    // under the same parent.
    if (MC) MC->SetAsLastSibling();
}

void TutorialCanvas::SetProgress(bool show, const std::string& text) {
    engine::Text* p = TutorialProgressText.get();
    if (!p) return;
    // The manager's block step also reads this object's active state to decide whether to keep the
    // touch controls awake, so hiding it affects more than the display.
    Show(p, show);
    if (show) p->text = text;
}

}  // namespace obol
