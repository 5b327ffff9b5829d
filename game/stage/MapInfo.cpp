/*
 * Registers the stage limits component and binds its stored field names to members; the names must
 * match the templates' spelling exactly.
 */
#include "game/stage/MapInfo.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MapInfo)

void MapInfo::DescribeFields(engine::ComponentType<MapInfo>& t) {
    t.Field("left", &MapInfo::left)
        .Field("right", &MapInfo::right)
        .Field("sky", &MapInfo::sky)
        .Field("ground", &MapInfo::ground)
        .Ref("p1SpawmPoint", &MapInfo::p1SpawmPoint)
        .Ref("p2SpawmPoint", &MapInfo::p2SpawmPoint);
}

}  // namespace obol
