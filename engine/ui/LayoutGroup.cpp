#include "engine/ui/LayoutGroup.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(LayoutElement)
void LayoutElement::DescribeFields(ComponentType<LayoutElement>& t) { t.Field("ignoreLayout", &LayoutElement::ignoreLayout); }

namespace {

// The child as a rectangle, or null. Almost every transform is exactly a Transform or exactly a
// RectTransform: comparing its type's identity settles those without a dynamic cast, which the
// layout passes would otherwise make for every rectangle of every canvas, every frame.
RectTransform* AsRect(Transform* t) {
    const std::type_info* type = &typeid(*t);
    if (type == &typeid(RectTransform)) return static_cast<RectTransform*>(t);
    if (type == &typeid(Transform)) return nullptr;
    return dynamic_cast<RectTransform*>(t);
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*>& out = mLayoutChildren;
    out.clear();
    for (Transform* c : transform()->children()) {
        RectTransform* r = AsRect(c);
        if (!r || !c->gameObject()->activeSelf()) continue;
        if (LayoutElement* le = r->layoutElement(); le && le->enabled() && le->ignoreLayout) continue;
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
        if (RectTransform* r = AsRect(c)) FitBottomUp(r);
    if (ContentSizeFitter* f = rt->sizeFitter(); f && f->enabled()) f->Fit();
}

// parentRect: the rectangle of rt's parent (null when the parent is no rectangle), already
// placed; each rectangle is measured once, after its own group arranged its children. Inactive
// rectangles are placed too (their groups arrange nothing), so one that shows later stands where
// its anchors put it from its first frame.
void PlaceTopDown(RectTransform* rt, const Rect* parentRect) {
    rt->ApplyAnchoredPositionIn(parentRect);
    if (rt->gameObject()->activeInHierarchy())
        if (LayoutGroup* g = rt->layoutGroup(); g && g->enabled()) g->Arrange();
    const Rect own = rt->RectIn(parentRect ? parentRect->size() : Vec2(0, 0));
    for (Transform* c : rt->children())
        if (RectTransform* r = AsRect(c)) PlaceTopDown(r, &own);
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
