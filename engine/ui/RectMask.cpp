/*
 * Tests a screen point against the enabled masks from an object up to its root, stopping at the
 * first that misses it, so nested masks intersect.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(RectMask)
void RectMask::DescribeFields(ComponentType<RectMask>&) {}

bool RectMask::MasksContain(const GameObject* go, Vec2 screenPoint) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* m = t->gameObject()->GetComponent<RectMask>();
        if (!m || !m->enabled()) continue;
        auto* rt = dynamic_cast<const RectTransform*>(t);
        // A mask on a plain transform has no rectangle and hides nothing.
        if (rt && !rt->ContainsWorldPoint(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine
