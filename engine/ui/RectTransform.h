#pragma once
// RectTransform: the transform of UI objects. A rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of its own size), an
// anchored position (pivot offset from the anchor reference point) and a size delta (size
// beyond the anchors' span). The local position of the Transform is the pivot's place in the
// parent's pivot frame, so scale, rotation and world positions work as for any transform, and a
// tween that moves the local position moves the anchored position with it.
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   offsetMin / Max = the lower-left / upper-right corner's offset from its anchor
// Replace an object's plain Transform with AddComponent<RectTransform>(); in templates list
// {"type": "RectTransform", "anchorMin": [0,0], ...} as a component.
//
// Layout marks: every change the layout passes read marks the rectangle (and its parent, whose
// group and fitter read their children) for the next pass, and every rectangle above them as
// having marks below; a pass walks only marked paths and places a whole subtree again only under
// a rectangle whose own rectangle changed. What marks: its anchors, pivot, size or anchored
// position changed, its local position moved from outside the layout (a tween), a new parent, a
// child leaving or moving among its siblings, its object activated or deactivated, a component
// added or removed, a change in a layout group's, fitter's or layout element's settings (seen
// before each pass), and the root canvas's rectangle following the screen. Scale and rotation
// are not read by the layout and mark nothing.
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;

class RectTransform : public Transform {
    OBOL_COMPONENT(RectTransform)
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return mAnchorMin; }
    Vec2 anchorMax() const { return mAnchorMax; }
    Vec2 pivot() const { return mPivot; }
    Vec2 anchoredPosition() const { return mAnchored; }
    Vec2 sizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 mn, Vec2 mx);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 offsetMin() const { return mAnchored - mSizeDelta * mPivot; }
    Vec2 offsetMax() const { return mAnchored + mSizeDelta * (Vec2(1, 1) - mPivot); }
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vec2 v);
    /// Sets the size along one axis (0 = x, 1 = y) relative to the anchors, keeping the pivot.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Full-parent stretch: scale 1, anchors (0,0)-(1,1), offsets 0.
    void Stretch();

    /// The rectangle in local coordinates (the pivot is the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// Corners in world (screen pixel) space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// Whether a world point lies in the rectangle (rotation and scale respected).
    bool ContainsWorldPoint(Vec2 world) const;
    /// World point -> local point relative to the pivot.
    Vec2 WorldToLocal(Vec2 world) const;

    /// Re-applies the anchored position after the parent's rectangle changed, for this
    /// rectangle and every rectangle below it.
    void RefreshLayout();
    /// Sets anchors, pivot and size delta at once, with one layout pass for all four.
    void SetRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);
    /// Re-applies the anchored position of this rectangle only.
    void ApplyAnchoredPosition() { SyncLocal(); }
    /// The same inside a parent rectangle the caller already measured (null: no rectangle
    /// parent), for passes that walk a tree from the top.
    void ApplyAnchoredPositionIn(const Rect* parentRect);
    /// This rectangle inside a parent of the given size.
    Rect RectIn(Vec2 parentSize) const;

    /// The layout parts on this object (null where there is none; disabled ones included).
    /// They are found once and again only after a component was added to the object or removed
    /// from it, so a layout pass over a steady tree looks nothing up.
    LayoutGroup* layoutGroup() const { return Parts().group; }
    ContentSizeFitter* sizeFitter() const { return Parts().fitter; }
    LayoutElement* layoutElement() const { return Parts().element; }
    /// How many times any rectangle has looked its layout parts up since the program started.
    static uint64_t LayoutPartLookups();

    /// The transform as a rectangle, or null. Settles the usual exact types (a plain Transform
    /// or a RectTransform) without a dynamic cast.
    static RectTransform* From(Transform* t);
    static const RectTransform* From(const Transform* t) { return From(const_cast<Transform*>(t)); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnTransformChanged() override;
    void OnComponentsChanged() override;
    void OnChildrenChanged() override;

private:
    friend class LayoutGroup;
    friend class LayoutInput;
    // Layout marks (see the top of the file). Fit and place are separate: a change made after a
    // pass's fitting (by a group placing its children) is fitted on the next pass, as a pass over
    // every rectangle would.
    enum : uint8_t {
        kFitSelf = 1,     // run this rectangle's content fitter again
        kFitTree = 2,     // ... and every fitter below it (its rectangle changed)
        kFitBelow = 4,    // a rectangle below is marked for fitting
        kPlaceSelf = 8,   // place this rectangle and arrange its children again
        kPlaceTree = 16,  // ... and every rectangle below it (its rectangle changed)
        kPlaceBelow = 32,
    };
    static constexpr uint8_t kMarkSelf = kFitSelf | kPlaceSelf;
    static constexpr uint8_t kMarkTree = kMarkSelf | kFitTree | kPlaceTree;
    static constexpr uint8_t kMarkBelow = kFitBelow | kPlaceBelow;
    /// Adds marks to this rectangle, the self marks to its parent rectangle, and the below marks
    /// to every rectangle above. Walks to the top each time: a pass clears marks from the top
    /// down, so a rectangle marked below says nothing about the ones above it.
    void MarkLayout(uint8_t marks);
    /// Sets the shape and the anchored position, marking what changed, then re-applies the
    /// anchored positions of the subtree.
    void Reshape(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchored);

    Vec2 AnchorReference() const;
    /// The anchor point inside the parent's rectangle.
    Vec2 AnchorIn(const Rect& parentRect) const;
    void SyncLocal();
    void SyncLocalTo(Vec2 anchorReference);
    void RefreshTree(const Rect* parentRect);
    struct LayoutParts {
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* element = nullptr;
    };
    const LayoutParts& Parts() const {
        if (!mPartsKnown) FindParts();
        return mParts;
    }
    void FindParts() const;

    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mAnchored{0, 0};
    Vec2 mSizeDelta{100, 100};
    Vec3 mLastLocal{0, 0, 0};
    // The parent the marks were last given for: a different one means this rectangle moved.
    const Transform* mMarkedParent = nullptr;
    // A new rectangle has everything to do.
    uint8_t mLayoutMarks = kMarkTree | kMarkBelow;
    // For a pass started at this rectangle under a parent rectangle: that parent's rectangle
    // when the pass last ran (a parent outside the pass that changed relays out everything).
    bool mPassParentKnown = false;
    Rect mPassParentRect;
    bool mSyncing = false;
    mutable bool mPartsKnown = false;
    mutable LayoutParts mParts;
};

}  // namespace engine
