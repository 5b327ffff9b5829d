#pragma once
// ContentSizeFitter: sizes its rectangle to the preferred size of the layout group on the same
// object (a scroll view's content growing with its list), per axis.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class ContentSizeFitter : public Component {
    OBOL_COMPONENT(ContentSizeFitter)
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Fit();
};

}  // namespace engine
