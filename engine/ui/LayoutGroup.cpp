#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(LayoutElement)
void LayoutElement::DescribeFields(ComponentType<LayoutElement>& t) { t.Field("ignoreLayout", &LayoutElement::ignoreLayout); }

namespace {

uint64_t gPlacedRectangles = 0;

std::vector<LayoutInput*>& LiveInputs() {
    static auto* inputs = new std::vector<LayoutInput*>();  // outlives every component
    return *inputs;
}

RectTransform* AsRect(Transform* t) { return RectTransform::From(t); }

}  // namespace

LayoutInput::LayoutInput() {
    auto& inputs = LiveInputs();
    mIndex = inputs.size();
    inputs.push_back(this);
}

LayoutInput::~LayoutInput() {
    auto& inputs = LiveInputs();
    inputs[mIndex] = inputs.back();
    inputs[mIndex]->mIndex = mIndex;
    inputs.pop_back();
}

void LayoutInput::NoteSettingChanges() {
    for (LayoutInput* in : LiveInputs()) {
        if (!in->IsAlive() || !in->gameObject()) continue;
        const Settings now = in->PackSettings();
        const bool enabled = in->enabled();
        if (in->mSeenOnce && enabled == in->mSeenEnabled && now == in->mSeen) continue;
        in->mSeen = now;
        in->mSeenEnabled = enabled;
        in->mSeenOnce = true;
        // Marks the object's own group and fitter and its parent's group (a layout element).
        if (RectTransform* rt = AsRect(in->transform())) rt->MarkLayout(RectTransform::kMarkSelf);
    }
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

LayoutInput::Settings LayoutGroup::PackCommonSettings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

uint64_t LayoutGroup::PlacedRectangles() { return gPlacedRectangles; }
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

// A pass clears a rectangle's marks as it reaches it; whatever the pass changes from there on
// marks again for the next pass (a group that placed its children is asked once more whether they
// settled, as a pass over everything would find out).
void LayoutGroup::FitBottomUp(RectTransform* rt, bool all) {
    // An inactive part keeps its fitting marks for when it shows: its own activation and that of
    // every rectangle in it mark the path to them again.
    if (!rt->gameObject()->activeInHierarchy()) return;
    constexpr uint8_t kFitMarks = RectTransform::kFitSelf | RectTransform::kFitTree | RectTransform::kFitBelow;
    const uint8_t marks = rt->mLayoutMarks;
    if (!all && !(marks & kFitMarks)) return;
    rt->mLayoutMarks &= static_cast<uint8_t>(~kFitMarks);
    const bool below = all || (marks & RectTransform::kFitTree);
    for (Transform* c : rt->children())
        if (RectTransform* r = AsRect(c)) FitBottomUp(r, below);
    // A child resized by its own fitter just now marked this one too.
    const bool fit = all || (marks & (RectTransform::kFitSelf | RectTransform::kFitTree)) ||
                     (rt->mLayoutMarks & RectTransform::kFitSelf);
    if (!fit) return;
    rt->mLayoutMarks &= static_cast<uint8_t>(~RectTransform::kFitSelf);
    if (ContentSizeFitter* f = rt->sizeFitter(); f && f->enabled()) f->Fit();
}

// parentRect: the rectangle of rt's parent (null when the parent is no rectangle), already
// placed; each rectangle is measured once, after its own group arranged its children. Inactive
// rectangles are placed too (their groups arrange nothing), so one that shows later stands where
// its anchors put it from its first frame.
void LayoutGroup::PlaceTopDown(RectTransform* rt, const Rect* parentRect, bool all) {
    constexpr uint8_t kPlaceMarks =
        RectTransform::kPlaceSelf | RectTransform::kPlaceTree | RectTransform::kPlaceBelow;
    const uint8_t marks = rt->mLayoutMarks;
    if (!all && !(marks & kPlaceMarks)) return;
    rt->mLayoutMarks &= static_cast<uint8_t>(~kPlaceMarks);
    ++gPlacedRectangles;
    rt->ApplyAnchoredPositionIn(parentRect);
    if (rt->gameObject()->activeInHierarchy())
        if (LayoutGroup* g = rt->layoutGroup(); g && g->enabled()) g->Arrange();
    const Rect own = rt->RectIn(parentRect ? parentRect->size() : Vec2(0, 0));
    const bool below = all || (marks & RectTransform::kPlaceTree);
    for (Transform* c : rt->children())
        if (RectTransform* r = AsRect(c)) PlaceTopDown(r, &own, below);
}

void LayoutGroup::LayoutTree(RectTransform* root) {
    if (!root) return;
    LayoutInput::NoteSettingChanges();
    // A parent outside the pass is not marked by what changes inside it: its rectangle is
    // compared with the one the last pass from here saw.
    const RectTransform* parent = AsRect(root->parent());
    bool all = false;
    Rect parentRect;
    if (parent) {
        parentRect = parent->rect();
        all = !root->mPassParentKnown || !(parentRect == root->mPassParentRect);
        root->mPassParentKnown = true;
        root->mPassParentRect = parentRect;
    }
    FitBottomUp(root, all);
    PlaceTopDown(root, parent ? &parentRect : nullptr, all);
}

}  // namespace engine
