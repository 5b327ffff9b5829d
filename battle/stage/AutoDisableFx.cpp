#include "battle/stage/AutoDisableFx.h"

#include "engine/core/GameObject.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AutoDisableFx)

void AutoDisableFx::DescribeFields(engine::ComponentType<AutoDisableFx>& t) {
    t.Field("lifeTime", &AutoDisableFx::lifeTime);
}

void AutoDisableFx::Awake() {
    particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void AutoDisableFx::OnEnable() {
    // A new enabling starts a new life: an earlier pending Sleep is replaced.
    CancelInvoke(&AutoDisableFx::Sleep);
    Invoke(&AutoDisableFx::Sleep, lifeTime);
    if (engine::ParticleSystem* ps = particleSystem.get(); ps && ps->isPlaying()) {
        ps->Stop(true);
        ps->Play();
    }
}

void AutoDisableFx::Sleep() {
    gameObject()->SetActive(false);
}

}  // namespace obol
