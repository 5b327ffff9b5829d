#pragma once
// LoadingIndicator: the splash screen's spinner and label, shown while the config tables load.
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Text;
}

namespace obol {

class LoadingIndicator : public engine::Component {
    OBOL_COMPONENT(LoadingIndicator)
public:
    engine::Ref<engine::Transform> spinner;
    engine::Ref<engine::Text> label;
    float degreesPerSecond = -240.0f;

    void Update() override;
};

}  // namespace obol
