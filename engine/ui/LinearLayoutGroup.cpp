/*
 * Lays children out in a row or a column with one algorithm: mAxis picks the main axis and the
 * other one is the cross axis. Arrange sizes the children across first, then measures the block
 * with the same sum that answers PreferredSize, and walks a cursor along the main axis to place
 * each child.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(HorizontalLayoutGroup)
OBOL_REGISTER_COMPONENT(VerticalLayoutGroup)
void HorizontalLayoutGroup::DescribeFields(ComponentType<HorizontalLayoutGroup>& t) { DescribeLinear(t); }
void VerticalLayoutGroup::DescribeFields(ComponentType<VerticalLayoutGroup>& t) { DescribeLinear(t); }

LayoutInput::Settings LinearLayoutGroup::PackSettings() const {
    Settings s = PackCommonSettings();
    s[5] = spacing;
    s[6] = childControlWidth ? 1.0f : 0.0f;
    s[7] = childControlHeight ? 1.0f : 0.0f;
    return s;
}

float LinearLayoutGroup::PreferredSize(int axis) const { return PreferredSizeOf(LayoutChildren(), axis); }

float LinearLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& kids, int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float total = 0;
    if (axis == mAxis) {
        for (auto* k : kids) total += k->rect().size()[axis];
        // The guard matters for an empty list, where size() - 1 would wrap to a huge unsigned
        // number. Three children of 100 with spacing 10 give 320.
        if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    } else {
        for (auto* k : kids) total = std::max(total, k->rect().size()[axis]);
    }
    return total + pad;
}

void LinearLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::vector<RectTransform*>& kids = LayoutChildren();
    Vec2 inner = rt->rect().size() - Vec2(padding.horizontal(), padding.vertical());
    int cross = 1 - mAxis;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    // Done before the placing loop reads the sizes, so crossPos comes from the stretched size.
    for (auto* k : kids)
        if (controlCross) k->SetSizeWithCurrentAnchors(cross, inner[cross]);

    Vec2 align = AnchorFraction(childAlignment);
    // Distance from the top-left of the padded area, per axis; y grows downwards here.
    Vec2 fromTopLeft(align.x, 1.0f - align.y);
    float used = PreferredSizeOf(kids, mAxis) - (mAxis == 0 ? padding.horizontal() : padding.vertical());
    // The alignment fraction of the free space goes before the block: 300 inner, 200 used and 0.5
    // start it at 50. An overflowing block starts negative when centred.
    float cursor = (inner[mAxis] - used) * fromTopLeft[mAxis];
    for (auto* k : kids) {
        Vec2 size = k->rect().size();
        float crossPos = (inner[cross] - size[cross]) * fromTopLeft[cross];
        Vec2 at;
        at[mAxis] = cursor;
        at[cross] = crossPos;
        PlaceChild(k, padding.left + at.x, padding.top + at.y);
        cursor += size[mAxis] + spacing;
    }
}

}  // namespace engine
