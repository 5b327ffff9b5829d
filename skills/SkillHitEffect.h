#pragma once
// SkillHitEffect: on a pooled hit effect of a skill. Every activation replays the particle
// systems below it from the start, and after lifeTime seconds of game time the effect switches
// itself off, which hands it back to its pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class ParticleSystem;
}

namespace obol {

class SkillHitEffect : public engine::Component {
    OBOL_COMPONENT(SkillHitEffect)
  public:
    float lifeTime = 0.5f;

    void OnEnable() override;

  private:
    engine::Routine CRDeactivate();
    std::vector<engine::ParticleSystem*> mParticles;  // OnEnable's, kept between activations
};

}  // namespace obol
