#pragma once
// LayoutGroup: places the active child rectangles of its object. Subclasses arrange them in a
// row, a column or a grid. Children are anchored at the group's upper-left corner and keep
// their pivots. A child with a LayoutElement whose ignoreLayout is set is left alone.
// The UI system lays out every canvas at the start of each frame; LayoutTree does it now.
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIEnums.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void Arrange() = 0;
    /// The size the children need along axis 0 (x) or 1 (y), padding included.
    virtual float PreferredSize(int axis) const = 0;

    /// Sizes (content fitters, bottom up) and places (groups, top down) a whole tree.
    static void LayoutTree(RectTransform* root);

protected:
    /// The children this group places, in sibling order. The list is the group's own and is
    /// filled again by the next call; refilling it allocates nothing once it has grown.
    const std::vector<RectTransform*>& LayoutChildren() const;
    RectTransform* rectTransform() const;
    /// Puts a child's upper-left corner at (x, y) below the group's upper-left corner.
    static void PlaceChild(RectTransform* child, float x, float y);

private:
    mutable std::vector<RectTransform*> mLayoutChildren;
};

/// Skips a child in its parent's layout group.
class LayoutElement : public Component {
    OBOL_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
};

}  // namespace engine
