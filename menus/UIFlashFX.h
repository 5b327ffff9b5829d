#pragma once
// UIFlashFX: a periodic shine across an element. Its child named "UIFlashFX" (an image) fades in
// and out while it slides from where it stands to the mirrored place, and the element pulses to
// ScaleSize; a sweep starts every Interval seconds while the element is active. Without that
// child it does nothing.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Image;
}

namespace obol {

class UIFlashFX : public engine::Component {
    OBOL_COMPONENT(UIFlashFX)
  public:
    static constexpr const char* kShineName = "UIFlashFX";

    /// Seconds of one sweep, and between the starts of two.
    float Duration = 0.6f;
    float Interval = 2.5f;
    float ScaleSize = 1.1f;
    /// Wait before the first sweep; below 0, a random wait in [0, 1] s.
    float DelayTime = -1.0f;

    engine::Image* shine() const { return mFlashFX.get(); }

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine CRSweep();
    engine::Ref<engine::Image> mFlashFX;
    engine::Vec2 mFXInitPos{0, 0};
    engine::Vec3 mOriginScale{1, 1, 1};
};

}  // namespace obol
