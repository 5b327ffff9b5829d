/*
 * Rewrites the position every frame: axes that are switched on take their value from Position, the
 * others go back as they were read.
 */
#include "battle/stage/ConsistentPosition.h"

#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ConsistentPosition)

void ConsistentPosition::DescribeFields(engine::ComponentType<ConsistentPosition>& t) {
    t.Field("XConsistent", &ConsistentPosition::XConsistent)
        .Field("YConsistent", &ConsistentPosition::YConsistent)
        .Field("ZConsistent", &ConsistentPosition::ZConsistent)
        .Field("Position", &ConsistentPosition::Position);
}

void ConsistentPosition::Update() {
    engine::Vec3 p = transform()->position();
    // With only YConsistent set and Position [0, 170, 0], an object read at (35, 182, 4) is
    // written back as (35, 170, 4).
    if (XConsistent) p.x = Position.x;
    if (YConsistent) p.y = Position.y;
    if (ZConsistent) p.z = Position.z;
    transform()->SetPosition(p);
}

}  // namespace obol
