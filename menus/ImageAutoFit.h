#pragma once
// ImageAutoFit: once, when it starts, enlarges its image until the sprite (drawn at the
// rectangle's size) covers the rectangle on both axes, then by default removes itself. A zero
// size on either side changes nothing.
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class ImageAutoFit : public engine::Component {
    OBOL_COMPONENT(ImageAutoFit)
  public:
    bool AutoDestroy = true;

    void Start() override;
    /// The factor the fit multiplies the scale by (1 when nothing can be fitted).
    float FitFactor() const;
};

}  // namespace obol
