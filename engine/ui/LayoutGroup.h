#pragma once
// LayoutGroup: places the active child rectangles of its object. Subclasses arrange them in a
// row, a column or a grid. Children are anchored at the group's upper-left corner and keep
// their pivots. A child with a LayoutElement whose ignoreLayout is set is left alone.
// The UI system lays out every canvas at the start of each frame; LayoutTree does it now. A pass
// visits only what changed since the last one (the layout marks, RectTransform.h) and leaves every
// rectangle where a pass over all of them would have put it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIEnums.h"

namespace engine {

struct Rect;
class RectTransform;

/// A component whose public settings the layout passes read: layout groups, content fitters and
/// layout elements. Before each pass the settings and enabled flag of every one are compared
/// with those the last pass saw, so writing a field directly marks its rectangle for layout as
/// a setter would.
class LayoutInput : public Component {
public:
    LayoutInput();
    ~LayoutInput() override;
    LayoutInput(const LayoutInput&) = delete;
    LayoutInput& operator=(const LayoutInput&) = delete;

    /// Marks the rectangle of every layout input whose settings changed since the last call.
    static void NoteSettingChanges();

protected:
    using Settings = std::array<float, 12>;
    /// The settings the layout reads, packed for comparison (unused places 0).
    virtual Settings PackSettings() const = 0;

private:
    Settings mSeen{};
    bool mSeenEnabled = false;
    bool mSeenOnce = false;
    size_t mIndex = 0;  // place in the list of live inputs
};

class LayoutGroup : public LayoutInput {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void Arrange() = 0;
    /// The size the children need along axis 0 (x) or 1 (y), padding included.
    virtual float PreferredSize(int axis) const = 0;

    /// Sizes (content fitters, bottom up) and places (groups, top down) a whole tree: what
    /// changed since the last pass, with the same result as laying out every rectangle.
    static void LayoutTree(RectTransform* root);
    /// How many rectangles the passes have placed since the program started (a pass over a
    /// tree where nothing changed places none).
    static uint64_t PlacedRectangles();

protected:
    /// The children this group places, in sibling order. The list is the group's own and is
    /// filled again by the next call; refilling it allocates nothing once it has grown.
    const std::vector<RectTransform*>& LayoutChildren() const;
    RectTransform* rectTransform() const;
    /// Puts a child's upper-left corner at (x, y) below the group's upper-left corner.
    static void PlaceChild(RectTransform* child, float x, float y);
    /// padding and childAlignment in the first five places, for PackSettings.
    Settings PackCommonSettings() const;

private:
    // The two passes over the marked parts of a tree; `all` visits every rectangle below.
    static void FitBottomUp(RectTransform* rt, bool all);
    static void PlaceTopDown(RectTransform* rt, const Rect* parentRect, bool all);

    mutable std::vector<RectTransform*> mLayoutChildren;
};

/// Skips a child in its parent's layout group.
class LayoutElement : public LayoutInput {
    OBOL_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;

protected:
    Settings PackSettings() const override { return {ignoreLayout ? 1.0f : 0.0f}; }
};

}  // namespace engine
