#pragma once
// AutoDisableFx: switches its object off lifeTime seconds (scaled) after each enabling, and
// restarts its particle system when enabled, so a pooled or reused effect plays again from the
// start every time it is switched on.
//   { "type": "AutoDisableFx", "lifeTime": 0.6 }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class AutoDisableFx : public engine::Component {
    OBOL_COMPONENT(AutoDisableFx)
  public:
    float lifeTime = 0;
    engine::Ref<engine::ParticleSystem> particleSystem;

    void Awake() override;
    void OnEnable() override;
    /// Deactivates the object; called lifeTime seconds after it was enabled.
    void Sleep();
};

}  // namespace obol
