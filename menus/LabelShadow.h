#pragma once
// LabelShadow: a copy of another label drawn behind it, for text that sits on pictures: the
// screen templates place it as the label's earlier sibling, offset for a drop shadow (or one per
// direction for an outline). Every frame it takes the label's text, font and layout, shows only
// while the label shows, and fades with it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Text;
}

namespace obol {

class LabelShadow : public engine::Component {
    OBOL_COMPONENT(LabelShadow)
  public:
    engine::Ref<engine::Text> source;

    void Awake() override;
    void LateUpdate() override;
    /// Copies the label now (LateUpdate does it every frame).
    void Sync();

  private:
    float mAlpha = 1;
};

}  // namespace obol
