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

// parentRect: the rectangle of rt's parent (null when the parent is no rectangle), already
// placed; each rectangle is measured once, after its own group arranged its children.
void PlaceTopDown(RectTransform* rt, const Rect* parentRect) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    rt->ApplyAnchoredPositionIn(parentRect);
    if (auto* g = rt->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    const Rect own = rt->RectIn(parentRect ? parentRect->size() : Vec2(0, 0));
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PlaceTopDown(r, &own);
}

}  // namespace

void LayoutGroup::LayoutTree(RectTransform* root) {
    if (!root) return;
    FitBottomUp(root);
    const auto* parent = root->parent() ? dynamic_cast<const RectTransform*>(root->parent()) : nullptr;
    if (parent) {
        const Rect parentRect = parent->rect();
        PlaceTopDown(root, &parentRect);
    } else {
        PlaceTopDown(root, nullptr);
    }
}

}  // namespace engine
