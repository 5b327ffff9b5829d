/*
 * OnEnable takes a world rotation and LateUpdate writes it back each frame, undoing turns made in
 * between; enabling again takes a fresh one.
 */
#include "battle/stage/FixRotation.h"

#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FixRotation)

void FixRotation::DescribeFields(engine::ComponentType<FixRotation>&) {}

void FixRotation::OnEnable() {
    engine::Transform* parent = transform()->parent();
    mRotation = parent ? parent->rotation() : transform()->rotation();
}

void FixRotation::LateUpdate() {
    transform()->SetRotation(mRotation);
}

}  // namespace obol
