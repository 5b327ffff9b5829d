/*
 * Keeps a shadow at a fixed height beneath its topmost ancestor and sizes it by the distance
 * between them. Start records the rotation and the ancestor; Update then rewrites the world
 * position and rotation, undoing what the parents' motion did to them.
 */
#include "fighters/effects/Shadow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace obol {

OBOL_REGISTER_COMPONENT(Shadow)

void Shadow::DescribeFields(engine::ComponentType<Shadow>& t) {
    t.Field("fixedYPosition", &Shadow::fixedYPosition).Field("maxScaleSize", &Shadow::maxScaleSize);
}

void Shadow::Start() {
    mRotation = transform()->rotation();
    engine::Transform* top = transform()->root();
    // A shadow that is its own root has nothing to follow: the reference stays empty and Update
    // leaves at once.
    grandparent = top != transform() ? top : nullptr;
}

void Shadow::Update() {
    engine::Transform* ancestor = grandparent.get();
    if (!ancestor) return;
    engine::Transform* t = transform();
    engine::Vec3 anchor = ancestor->position();
    engine::Vec3 p{anchor.x, fixedYPosition, t->position().z};
    t->SetPosition(p);
    t->SetRotation(mRotation);
    float d = glm::distance(p, anchor);
    if (d <= 0) return;  // the fighter stands on the shadow: no size to ease toward
    // At distance 60 the target is 0.5; with a deltaTime of 0.02 k is 0.2, so a scale of 1 moves
    // to 0.9. Capping k at 1 keeps a frame longer than 0.1 from overshooting the target.
    float target = kUnitScaleDistance / d;
    float k = std::clamp(engine::Time::deltaTime * 10.0f, 0.0f, 1.0f);
    engine::Vec3 s = t->localScale();
    auto ease = [&](float v) { return std::clamp(v + (target - v) * k, 0.0f, maxScaleSize); };
    t->SetLocalScale({ease(s.x), ease(s.y), 1.0f});
}

}  // namespace obol
