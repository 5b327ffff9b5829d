/*
 * Start schedules the destruction once, with the lifeTime it reads at that moment; the component
 * keeps no timer of its own.
 */
#include "battle/stage/AutoDestroyFX.h"

#include "engine/core/GameObject.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AutoDestroyFX)

void AutoDestroyFX::DescribeFields(engine::ComponentType<AutoDestroyFX>& t) {
    t.Field("lifeTime", &AutoDestroyFX::lifeTime);
}

void AutoDestroyFX::Start() {
    engine::GameObject::Destroy(gameObject(), lifeTime);
}

}  // namespace obol
