/*
 * Registers a component that has no fields to read from data.
 */
#include "skills/PellumShot.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PellumShot)
void PellumShot::DescribeFields(engine::ComponentType<PellumShot>&) {}

}  // namespace obol
