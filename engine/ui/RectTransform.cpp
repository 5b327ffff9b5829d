#include "engine/ui/RectTransform.h"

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

static const RectTransform* ParentRect(const Transform* t) {
    return t->parent() ? dynamic_cast<const RectTransform*>(t->parent()) : nullptr;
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
    if (mSyncing) return;
    Vec3 lp = localPosition();
    if (lp != mLastLocal) {
        // Someone moved the local position directly (a tween, SetPosition): keep it.
        Vec2 ref = AnchorReference();
        mAnchored = Vec2(lp.x, lp.y) - ref;
        mLastLocal = lp;
    }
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

void RectTransform::SetRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mSizeDelta = sizeDelta;
    RefreshLayout();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    mAnchorMin = v;
    RefreshLayout();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    mAnchorMax = v;
    RefreshLayout();
}
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    mAnchorMin = mn;
    mAnchorMax = mx;
    RefreshLayout();
}
void RectTransform::SetPivot(Vec2 v) {
    mPivot = v;
    RefreshLayout();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    mAnchored = v;
    SyncLocal();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    mSizeDelta = v;
    RefreshLayout();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    mSizeDelta -= d;
    mAnchored += d * (Vec2(1, 1) - mPivot);
    RefreshLayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    mSizeDelta += d;
    mAnchored += d * mPivot;
    RefreshLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Vec2 parentSize(0, 0);
    if (const RectTransform* p = ParentRect(this)) parentSize = p->rect().size();
    mSizeDelta[axis] = size - parentSize[axis] * (mAnchorMax[axis] - mAnchorMin[axis]);
    RefreshLayout();
}

void RectTransform::Stretch() {
    SetLocalScale({1, 1, 1});
    mAnchorMin = {0, 0};
    mAnchorMax = {1, 1};
    mAnchored = (Vec2(0, 0));
    mSizeDelta = {0, 0};
    RefreshLayout();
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
