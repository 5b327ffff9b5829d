/*
 * Places children in equal cells, row by row from the top. GridShape turns a child count into
 * columns and rows; PreferredSizeFor turns that shape into a size, and Arrange uses both to align
 * the block of cells and position the children. With the Flexible constraint the shape depends on
 * the current width, so the width must be settled before the height is asked for or the children
 * are arranged.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(GridLayoutGroup)
void GridLayoutGroup::DescribeFields(ComponentType<GridLayoutGroup>& t) {
    t.Custom("padding", [](GridLayoutGroup& x, const json& j, BuildContext&) { x.padding = j.get<RectOffset>(); })
        .Custom("childAlignment", [](GridLayoutGroup& x, const json& j, BuildContext&) { x.childAlignment = j.get<TextAnchor>(); })
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Custom("constraint",
                [](GridLayoutGroup& g, const json& j, BuildContext&) {
                    std::string s = j.get<std::string>();
                    if (s == "Flexible") g.constraint = Constraint::Flexible;
                    else if (s == "FixedColumnCount") g.constraint = Constraint::FixedColumnCount;
                    else if (s == "FixedRowCount") g.constraint = Constraint::FixedRowCount;
                    else throw std::invalid_argument("unknown grid constraint " + s);
                })
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

LayoutInput::Settings GridLayoutGroup::PackSettings() const {
    Settings s = PackCommonSettings();
    s[5] = cellSize.x;
    s[6] = cellSize.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    s[9] = static_cast<float>(constraint);
    s[10] = static_cast<float>(constraintCount);
    return s;
}

Vec2i GridLayoutGroup::GridShape(int n) const {
    // Without this, cols would become 0 below and the row division would fail.
    if (n <= 0) return {0, 0};
    int count = std::max(1, constraintCount);
    int cols = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: cols = count; break;
        // Rounded up: 7 children in at most 3 rows need (7 + 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: cols = (n + count - 1) / count; break;
        case Constraint::Flexible: {
            RectTransform* rt = rectTransform();
            float inner = rt ? rt->rect().width - padding.horizontal() : 0;
            float step = cellSize.x + spacing.x;
            // n cells have n - 1 gaps, so one more spacing is added before dividing: a width of
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact
            // fit from rounding down to 2.
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 0.001f)) : 1;
            cols = std::max(1, cols);
            break;
        }
    }
    // Unused columns do not count, so 2 children in a 5-column grid are aligned as a block of 2.
    cols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    if (constraint == Constraint::FixedRowCount) rows = std::min(rows, count);
    return {cols, rows};
}

float GridLayoutGroup::PreferredSize(int axis) const {
    return PreferredSizeFor(static_cast<int>(LayoutChildren().size()), axis);
}

float GridLayoutGroup::PreferredSizeFor(int n, int axis) const {
    Vec2i shape = GridShape(n);
    int cells = axis == 0 ? shape.x : shape.y;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // No cells means no gaps; the formula below would otherwise subtract a spacing.
    if (cells <= 0) return pad;
    return pad + static_cast<float>(cells) * cellSize[axis] + static_cast<float>(cells - 1) * spacing[axis];
}

void GridLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::vector<RectTransform*>& kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    Vec2i shape = GridShape(n);
    if (shape.x <= 0) return;
    Vec2 inner = rt->rect().size() - Vec2(padding.horizontal(), padding.vertical());
    Vec2 used(PreferredSizeFor(n, 0) - padding.horizontal(), PreferredSizeFor(n, 1) - padding.vertical());
    Vec2 align = AnchorFraction(childAlignment);
    float x0 = padding.left + (inner.x - used.x) * align.x;
    // The y given to PlaceChild runs down from the top while align.y grows upwards, hence 1 -
    // align.y.
    float y0 = padding.top + (inner.y - used.y) * (1.0f - align.y);
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        int col = static_cast<int>(i) % shape.x;
        int row = static_cast<int>(i) / shape.x;
        // Both anchors on the upper-left corner make the size delta the child's actual size.
        if (k->anchorMin() != Vec2(0, 1) || k->anchorMax() != Vec2(0, 1)) k->SetAnchors({0, 1}, {0, 1});
        k->SetSizeDelta(cellSize);
        PlaceChild(k, x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
                   y0 + static_cast<float>(row) * (cellSize.y + spacing.y));
    }
}

}  // namespace engine
