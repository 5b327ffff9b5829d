/*
 * Registers the component with no fields to load from data.
 */
#include "battle/StoryMissionPopup.h"

namespace obol {

OBOL_REGISTER_COMPONENT(StoryMissionPopup)

void StoryMissionPopup::DescribeFields(engine::ComponentType<StoryMissionPopup>&) {}

}  // namespace obol
