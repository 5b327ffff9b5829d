/*
 * Connects property names in StateAnimator tracks to setters on UI components. Each setter looks
 * up its component on every call and does nothing when the component is absent or too few values
 * arrive.
 */
#include "engine/ui/UIAnimProperties.h"

#include "engine/anim/StateAnimator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterUIAnimProperties() {
    StateAnimator::RegisterProperty("alpha", [](GameObject* go, const float* v, int n) {
        if (n < 1) return;
        // A CanvasGroup takes precedence, leaving the graphic's own alpha alone.
        if (auto* g = go->GetComponent<CanvasGroup>()) g->alpha = v[0];
        else if (auto* gr = go->GetComponent<Graphic>()) gr->color.a = v[0];
    });
    StateAnimator::RegisterProperty("color", [](GameObject* go, const float* v, int n) {
        auto* g = go->GetComponent<Graphic>();
        if (!g || n < 3) return;
        // With three values the current alpha is kept, so a colour track need not disturb a fade.
        g->color = Color(v[0], v[1], v[2], n > 3 ? v[3] : g->color.a);
    });
    StateAnimator::RegisterProperty("fill", [](GameObject* go, const float* v, int n) {
        if (auto* im = go->GetComponent<Image>(); im && n >= 1) im->SetFillAmount(v[0]);
    });
    StateAnimator::RegisterProperty("anchoredPosition", [](GameObject* go, const float* v, int n) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform()); rt && n >= 2) rt->SetAnchoredPosition({v[0], v[1]});
    });
    StateAnimator::RegisterProperty("sizeDelta", [](GameObject* go, const float* v, int n) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform()); rt && n >= 2) rt->SetSizeDelta({v[0], v[1]});
    });
}

namespace {
// The comma expression runs the registration during static initialisation and yields true.
const bool kRegistered = (RegisterUIAnimProperties(), true);
}  // namespace

}  // namespace engine
