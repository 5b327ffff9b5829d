/*
 * Start caches the transform, and Update adds a step to its current position each frame, so
 * movement by other code is kept.
 */
#include "battle/stage/AutoMoveFX.h"

#include "engine/core/Time.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AutoMoveFX)

void AutoMoveFX::DescribeFields(engine::ComponentType<AutoMoveFX>& t) {
    t.Field("moveDirection", &AutoMoveFX::moveDirection).Field("speed", &AutoMoveFX::speed);
}

void AutoMoveFX::Start() {
    m_trans = engine::Ref<engine::Transform>(transform());
}

void AutoMoveFX::Update() {
    // The direction's length counts too: [1, 0.2, 0] at speed 60 covers about 61 units a second.
    if (engine::Transform* t = m_trans.get())
        t->SetPosition(t->position() + moveDirection * speed * engine::Time::deltaTime);
}

}  // namespace obol
