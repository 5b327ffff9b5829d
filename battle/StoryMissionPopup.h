#pragma once
// StoryMissionPopup: a component of the story screens with no behaviour of its own; templates
// may carry it.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class StoryMissionPopup : public engine::Component {
    OBOL_COMPONENT(StoryMissionPopup)
  public:
    void Start() override {}
    void Update() override {}
};

}  // namespace obol
