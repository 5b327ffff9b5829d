#pragma once
// SkeletonAutoDestroy: ends a skeleton effect with its animation. When it starts it listens for
// the completion of the skeleton's animation on its object; the first completion destroys the
// object (at the end of that frame). A looping animation completes at the end of its first loop.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class SkeletonAutoDestroy : public engine::Component {
    OBOL_COMPONENT(SkeletonAutoDestroy)
  public:
    void Start() override;

  private:
    engine::Subscription mComplete;
};

}  // namespace obol
