/*
 * Each time the object is enabled, the code refills one reused list with the particle systems
 * below it, restarts them and begins the countdown to switching the object off.
 */
#include "skills/SkillHitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SkillHitEffect)

void SkillHitEffect::DescribeFields(engine::ComponentType<SkillHitEffect>& t) {
    t.Field("lifeTime", &SkillHitEffect::lifeTime);
}

void SkillHitEffect::OnEnable() {
    gameObject()->GetComponentsInChildren(mParticles, true);
    for (engine::ParticleSystem* ps : mParticles) {
        ps->Stop(true);
        ps->Play();
    }
    // Started last, so the lifeTime wait counts from this activation.
    StartRoutine(CRDeactivate());
}

engine::Routine SkillHitEffect::CRDeactivate() {
    co_await engine::WaitForSeconds(lifeTime);
    gameObject()->SetActive(false);
}

}  // namespace obol
