#pragma once
// ButtonSkin: the pressed look of a kit button: while the pointer holds the button down (and it
// is interactable) its image shows the pressed sprite and its content sinks by pressDepth, so
// every press is seen before the click lands.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class RectTransform;
}

namespace obol {

class ButtonSkin : public engine::Component {
    OBOL_COMPONENT(ButtonSkin)
  public:
    std::string normalSprite;
    std::string pressedSprite;
    /// The child that sinks (the caption and icons); optional.
    engine::Ref<engine::RectTransform> content;
    float pressDepth = 6;

    void Awake() override;
    void Update() override;
    bool pressedShown() const { return mPressed; }

  private:
    void Apply(bool pressed);
    bool mPressed = false;
    engine::Vec2 mRest{0, 0};
};

}  // namespace obol
