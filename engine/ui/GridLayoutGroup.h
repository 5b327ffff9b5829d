#pragma once
// Grid layout: children sized to cellSize, filled row by row from the upper-left corner.
// The column count is fixed, derived from a fixed row count, or as many as fit the width.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    OBOL_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    float PreferredSize(int axis) const override;
    /// Columns and rows for n children at the current width.
    Vec2i GridShape(int n) const;

protected:
    Settings PackSettings() const override;

private:
    /// PreferredSize for n children.
    float PreferredSizeFor(int n, int axis) const;
};

}  // namespace engine
