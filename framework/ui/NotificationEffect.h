#pragma once
// NotificationEffect: the pulse of a notice badge. While enabled, the object's scale runs
// ScaleFrom -> ScaleTo -> ScaleFrom (ScaleTime each way, the default ease) without end. Disabling
// kills the pulse where it is; the next enable starts again from ScaleFrom.
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Sequence.h"

namespace Corvid {

class NotificationEffect : public engine::Component {
    OBOL_COMPONENT(NotificationEffect)
public:
    engine::Vec3 ScaleFrom{1, 1, 1};
    engine::Vec3 ScaleTo{1.2f, 1.2f, 1.2f};
    float ScaleTime = 0.8f;

    /// The running pulse, or null.
    const std::shared_ptr<engine::Sequence>& effect() const { return mEffect; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopEffect();
    std::shared_ptr<engine::Sequence> mEffect;
};

}  // namespace Corvid
