/*
 * Registers RedirectHitDataIndex and HitboxArea, neither of which describes any template fields,
 * and has HitboxArea look up its fighter through its parents once, on waking.
 */
#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"
#include "fighters/hit/HitboxArea.h"
#include "fighters/hit/RedirectHitDataIndex.h"

namespace obol {

OBOL_REGISTER_COMPONENT(RedirectHitDataIndex)
void RedirectHitDataIndex::DescribeFields(engine::ComponentType<RedirectHitDataIndex>& t) {
    (void)t;
}

OBOL_REGISTER_COMPONENT(HitboxArea)
void HitboxArea::DescribeFields(engine::ComponentType<HitboxArea>& t) {
    (void)t;
}

void HitboxArea::Awake() {
    parent = gameObject()->GetComponentInParent<BaseCharacter>();
}

}  // namespace obol
