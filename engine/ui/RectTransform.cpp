#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
uint64_t gLayoutPartLookups = 0;
}

OBOL_REGISTER_COMPONENT(RectTransform)

void RectTransform::DescribeFields(ComponentType<RectTransform>& t) {
    t.Custom("anchorMin", [](RectTransform& r, const json& j, BuildContext&) { r.SetAnchorMin(j.get<Vec2>()); })
        .Custom("anchorMax", [](RectTransform& r, const json& j, BuildContext&) { r.SetAnchorMax(j.get<Vec2>()); })
        .Custom("pivot", [](RectTransform& r, const json& j, BuildContext&) { r.SetPivot(j.get<Vec2>()); })
        .Custom("anchoredPosition",
                [](RectTransform& r, const json& j, BuildContext&) { r.SetAnchoredPosition(j.get<Vec2>()); })
        .Custom("sizeDelta", [](RectTransform& r, const json& j, BuildContext&) { r.SetSizeDelta(j.get<Vec2>()); })
        // Offsets depend on the pivot and size, which may come later in the node: applied
        // once the whole template is read.
        .Custom("offsetMin",
                [](RectTransform& r, const json& j, BuildContext& ctx) {
                    Vec2 v = j.get<Vec2>();
                    Ref<RectTransform> ref(&r);
                    ctx.fixups.push_back([ref, v] {
                        if (ref) ref->SetOffsetMin(v);
                    });
                })
        .Custom("offsetMax",
                [](RectTransform& r, const json& j, BuildContext& ctx) {
                    Vec2 v = j.get<Vec2>();
                    Ref<RectTransform> ref(&r);
                    ctx.fixups.push_back([ref, v] {
                        if (ref) ref->SetOffsetMax(v);
                    });
                })
        .Custom("stretch", [](RectTransform& r, const json& j, BuildContext&) {
            if (j.get<bool>()) r.Stretch();
        });
}

RectTransform* RectTransform::From(Transform* t) {
    // Almost every transform is exactly a Transform or exactly a RectTransform: comparing its
    // type's identity settles those without a dynamic cast, which the layout passes would
    // otherwise make for every rectangle of every canvas.
    if (!t) return nullptr;
    const std::type_info* type = &typeid(*t);
    if (type == &typeid(RectTransform)) return static_cast<RectTransform*>(t);
    if (type == &typeid(Transform)) return nullptr;
    return dynamic_cast<RectTransform*>(t);
}

static const RectTransform* ParentRect(const Transform* t) { return RectTransform::From(t->parent()); }

void RectTransform::MarkLayout(uint8_t marks) {
    mLayoutMarks |= marks;
    RectTransform* p = From(parent());
    if (p) p->mLayoutMarks |= kMarkSelf;
    for (; p; p = From(p->parent())) p->mLayoutMarks |= kMarkBelow;
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
    Vec2 size = parentSize * (mAnchorMax - mAnchorMin) + mSizeDelta;
    return Rect{-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const RectTransform* p = ParentRect(this);
    return RectIn(p ? p->rect().size() : Vec2(0, 0));
}

Vec2 RectTransform::AnchorIn(const Rect& parentRect) const {
    Vec2 a = mAnchorMin + (mAnchorMax - mAnchorMin) * mPivot;
    return parentRect.min() + parentRect.size() * a;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(this);
    return p ? AnchorIn(p->rect()) : Vec2(0, 0);
}

void RectTransform::SyncLocal() {
    SyncLocalTo(AnchorReference());
}

void RectTransform::SyncLocalTo(Vec2 ref) {
    Vec3 lp = localPosition();
    Vec3 want(ref.x + mAnchored.x, ref.y + mAnchored.y, lp.z);
    if (want != lp) {
        mSyncing = true;
        SetLocalPosition(want);
        mSyncing = false;
    }
    mLastLocal = want;
}

void RectTransform::OnTransformChanged() {
    if (parent() != mMarkedParent) {
        // A new parent (or the first one): a new rectangle to be placed in.
        mMarkedParent = parent();
        MarkLayout(kMarkTree);
    }
    if (mSyncing) return;
    Vec3 lp = localPosition();
    if (lp != mLastLocal) {
        // Someone moved the local position directly (a tween, SetPosition): keep it.
        Vec2 ref = AnchorReference();
        mAnchored = Vec2(lp.x, lp.y) - ref;
        mLastLocal = lp;
        MarkLayout(kMarkSelf);
    }
}

void RectTransform::OnComponentsChanged() {
    mPartsKnown = false;
    MarkLayout(kMarkSelf);
}

void RectTransform::OnChildrenChanged() { MarkLayout(kMarkSelf); }

// Activation changes which children a group places; a deactivated rectangle leaves its parent's
// group, an activated one has its own group and fitter run.
void RectTransform::OnEnable() { MarkLayout(kMarkSelf); }
void RectTransform::OnDisable() { MarkLayout(kMarkSelf); }

void RectTransform::OnDestroy() {
    // Leaving the parent's children: its group closes the gap.
    if (RectTransform* p = From(parent())) p->MarkLayout(kMarkSelf);
}

void RectTransform::RefreshLayout() {
    const RectTransform* p = ParentRect(this);
    if (p) {
        const Rect parentRect = p->rect();
        RefreshTree(&parentRect);
    } else {
        RefreshTree(nullptr);
    }
}

void RectTransform::ApplyAnchoredPositionIn(const Rect* parentRect) {
    SyncLocalTo(parentRect ? AnchorIn(*parentRect) : Vec2(0, 0));
}

void RectTransform::RefreshTree(const Rect* parentRect) {
    // Top down, each rectangle computed once from its parent's: a pass costs one visit per
    // rectangle, not a walk up to the root for each of them.
    ApplyAnchoredPositionIn(parentRect);
    const Rect own = RectIn(parentRect ? parentRect->size() : Vec2(0, 0));
    for (Transform* c : children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) r->RefreshTree(&own);
}

void RectTransform::Reshape(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchored) {
    // The pivot moves the rectangle's corners against its origin, so it changes what the
    // children are placed in just as a size does.
    const bool reshaped =
        anchorMin != mAnchorMin || anchorMax != mAnchorMax || pivot != mPivot || sizeDelta != mSizeDelta;
    if (reshaped) MarkLayout(kMarkTree);
    else if (anchored != mAnchored) MarkLayout(kMarkSelf);
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mSizeDelta = sizeDelta;
    mAnchored = anchored;
    RefreshLayout();
}

void RectTransform::SetRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    Reshape(anchorMin, anchorMax, pivot, sizeDelta, mAnchored);
}

void RectTransform::SetAnchorMin(Vec2 v) { Reshape(v, mAnchorMax, mPivot, mSizeDelta, mAnchored); }
void RectTransform::SetAnchorMax(Vec2 v) { Reshape(mAnchorMin, v, mPivot, mSizeDelta, mAnchored); }
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) { Reshape(mn, mx, mPivot, mSizeDelta, mAnchored); }
void RectTransform::SetPivot(Vec2 v) { Reshape(mAnchorMin, mAnchorMax, v, mSizeDelta, mAnchored); }
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v != mAnchored) MarkLayout(kMarkSelf);
    mAnchored = v;
    SyncLocal();
}
void RectTransform::SetSizeDelta(Vec2 v) { Reshape(mAnchorMin, mAnchorMax, mPivot, v, mAnchored); }

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    Reshape(mAnchorMin, mAnchorMax, mPivot, mSizeDelta - d, mAnchored + d * (Vec2(1, 1) - mPivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    Reshape(mAnchorMin, mAnchorMax, mPivot, mSizeDelta + d, mAnchored + d * mPivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Vec2 parentSize(0, 0);
    if (const RectTransform* p = ParentRect(this)) parentSize = p->rect().size();
    Vec2 sizeDelta = mSizeDelta;
    sizeDelta[axis] = size - parentSize[axis] * (mAnchorMax[axis] - mAnchorMin[axis]);
    Reshape(mAnchorMin, mAnchorMax, mPivot, sizeDelta, mAnchored);
}

void RectTransform::Stretch() {
    SetLocalScale({1, 1, 1});
    Reshape({0, 0}, {1, 1}, mPivot, {0, 0}, {0, 0});
}

uint64_t RectTransform::LayoutPartLookups() { return gLayoutPartLookups; }

void RectTransform::FindParts() const {
    ++gLayoutPartLookups;
    mParts = {};
    if (GameObject* go = gameObject()) {
        mParts.group = go->GetComponent<LayoutGroup>();
        mParts.fitter = go->GetComponent<ContentSizeFitter>();
        mParts.element = go->GetComponent<LayoutElement>();
    }
    mPartsKnown = true;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    Vec3 l = InverseTransformPoint({world.x, world.y, 0});
    return {l.x, l.y};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec3 s = lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    return rect().Contains(WorldToLocal(world));
}

}  // namespace engine
