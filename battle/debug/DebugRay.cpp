/*
 * Takes the direction anew each frame from the fighter bound through the parent reference, and
 * draws nothing while that reference is empty.
 */
#include "battle/debug/DebugRay.h"

#include "engine/core/Transform.h"
#include "engine/render/DevOverlay.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DebugRay)

void DebugRay::DescribeFields(engine::ComponentType<DebugRay>& t) {
    t.Ref("parent", &DebugRay::parent);
}

void DebugRay::Update() {
    BaseCharacter* fighter = parent.get();
    if (!fighter) return;
    engine::Vec2 d = fighter->GetOpDirection() * 100.0f;
    // Each ray outlives its frame: at 60 fps about fifteen are visible together, so a turning
    // direction shows as a fan.
    engine::DevOverlay::DrawRay(transform()->position(), {d.x, d.y, 0}, {1, 0, 0, 1}, 0.25f);
}

}  // namespace obol
