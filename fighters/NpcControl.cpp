#include "fighters/NpcControl.h"

#include "engine/math/Mathf.h"
#include "game/data/GameData.h"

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

void NpcControl::OnGetDame(int dame) {
    if (GameData::I().IsBoosterEnabled(BoosterType::POWER))
        dame = engine::Mathf::RoundToInt(static_cast<float>(dame) * 1.3f);
    BaseCharacter::OnGetDame(dame);
}

}  // namespace obol
