#include "fighters/PlayerControl.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PlayerControl)

void PlayerControl::DescribeFields(engine::ComponentType<PlayerControl>& t) {
    DescribeCharacterFields(t);
}

void PlayerControl::ChangeAnimationController(const std::string& animatorController) {
    BaseCharacter::ChangeAnimationController(animatorController);
    ShiftSkeletonSortingOrder(kSortingOrderShift);
}

}  // namespace obol
