/*
 * Awake records the local scale once and each OnDisable restores it, so a scale set before Awake
 * becomes the recorded one.
 */
#include "battle/stage/OriginalScaleKeeper.h"

#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(OriginalScaleKeeper)

void OriginalScaleKeeper::DescribeFields(engine::ComponentType<OriginalScaleKeeper>&) {}

void OriginalScaleKeeper::Awake() {
    orgnScale = transform()->localScale();
}

void OriginalScaleKeeper::OnDisable() {
    transform()->SetLocalScale(orgnScale);
}

}  // namespace obol
