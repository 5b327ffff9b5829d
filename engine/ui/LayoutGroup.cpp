#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(LayoutElement)
void LayoutElement::DescribeFields(ComponentType<LayoutElement>& t) { t.Field("ignoreLayout", &LayoutElement::ignoreLayout); }

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        auto* r = dynamic_cast<RectTransform*>(c);
        if (!r || !c->gameObject()->activeSelf()) continue;
        if (auto* le = c->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(r);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
    Vec2 size = child->rect().size();
    Vec2 pivot = child->pivot();
    if (child->anchorMin() != Vec2(0, 1) || child->anchorMax() != Vec2(0, 1)) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(size);  // the span is gone, so the size moves into the delta
    }
    child->SetAnchoredPosition({x + pivot.x * size.x, -y - (1.0f - pivot.y) * size.y});
}

namespace {

void FitBottomUp(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) FitBottomUp(r);
    if (auto* f = rt->gameObject()->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
}

void PlaceTopDown(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    rt->ApplyAnchoredPosition();
    if (auto* g = rt->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PlaceTopDown(r);
}

}  // namespace

void LayoutGroup::LayoutTree(RectTransform* root) {
    if (!root) return;
    FitBottomUp(root);
    PlaceTopDown(root);
}

}  // namespace engine
