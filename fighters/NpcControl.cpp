#include "fighters/NpcControl.h"

namespace obol {

OBOL_REGISTER_COMPONENT(NpcControl)

void NpcControl::DescribeFields(engine::ComponentType<NpcControl>& t) {
    DescribeCharacterFields(t);
}

void NpcControl::ChangeAnimationController(const std::string& animatorController) {
    BaseCharacter::ChangeAnimationController(animatorController);
    ShiftSkeletonSortingOrder(kSortingOrderShift);
}

void NpcControl::MakeFSM() {
    BuildStateSet();
}

}  // namespace obol
