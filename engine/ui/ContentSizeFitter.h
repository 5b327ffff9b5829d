#pragma once
// ContentSizeFitter: sizes its rectangle to the preferred size of the layout group on the same
// object (a scroll view's content growing with its list), per axis.
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class ContentSizeFitter : public LayoutInput {
    OBOL_COMPONENT(ContentSizeFitter)
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Fit();

protected:
    Settings PackSettings() const override { return {fitWidth ? 1.0f : 0.0f, fitHeight ? 1.0f : 0.0f}; }
};

}  // namespace engine
