#pragma once
// Row and column layouts: children one after another with `spacing` between them, the block
// aligned in the padded area by childAlignment. childControlWidth/Height make each child span
// the padded area across the layout's direction.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Arrange() override;
    float PreferredSize(int axis) const override;

protected:
    explicit LinearLayoutGroup(int axis) : mAxis(axis) {}
    Settings PackSettings() const override;
    template <typename T>
    static void DescribeLinear(ComponentType<T>& t) {
        t.Custom("padding", [](T& x, const json& j, BuildContext&) { x.padding = j.get<RectOffset>(); })
            .Custom("childAlignment", [](T& x, const json& j, BuildContext&) { x.childAlignment = j.get<TextAnchor>(); })
            .Custom("spacing", [](T& x, const json& j, BuildContext&) { x.spacing = j.get<float>(); })
            .Custom("childControlWidth", [](T& x, const json& j, BuildContext&) { x.childControlWidth = j.get<bool>(); })
            .Custom("childControlHeight", [](T& x, const json& j, BuildContext&) { x.childControlHeight = j.get<bool>(); });
    }

private:
    float PreferredSizeOf(const std::vector<RectTransform*>& kids, int axis) const;
    int mAxis;  // 0 = row, 1 = column
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    OBOL_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    OBOL_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
