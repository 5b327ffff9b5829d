/*
 * Adds a step to the local rotation each frame, so the turn comes on top of the parent's own
 * rotation.
 */
#include "battle/stage/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AutoRotate)

void AutoRotate::DescribeFields(engine::ComponentType<AutoRotate>& t) {
    t.Field("Speed", &AutoRotate::Speed).Field("Direction", &AutoRotate::Direction);
}

void AutoRotate::Update() {
    engine::Transform* t = transform();
    // Speed 8 with Direction -1 gives -8 degrees a second, a full circle in 45 seconds; Direction
    // 0 stops the turn.
    t->SetLocalRotation(t->localRotation() +
                        Speed * static_cast<float>(Direction) * engine::Time::unscaledDeltaTime);
}

}  // namespace obol
