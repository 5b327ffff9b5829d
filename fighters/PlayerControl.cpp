#include "fighters/PlayerControl.h"

#include "engine/device/Device.h"
#include "fighters/input/PlayerInputManager.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PlayerControl)

void PlayerControl::DescribeFields(engine::ComponentType<PlayerControl>& t) {
    DescribeCharacterFields(t);
}

bool PlayerControl::InitFighter(int id, std::shared_ptr<BattleSide> ourInfo,
                                std::shared_ptr<BattleSide> enemyInfo,
                                std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo) {
    if (!BaseCharacter::InitFighter(id, std::move(ourInfo), std::move(enemyInfo), std::move(_lvPowerInfo)))
        return false;
    inputCtr = std::make_unique<PlayerInputManager>(this);
    return true;
}

void PlayerControl::ChangeAnimationController(const std::string& animatorController) {
    BaseCharacter::ChangeAnimationController(animatorController);
    ShiftSkeletonSortingOrder(kSortingOrderShift);
}

void PlayerControl::OnGetHit(const HitData& hit, engine::Vec3 position) {
    BaseCharacter::OnGetHit(hit, position);
    if (hit.hitDirection != HitDirection::None && GameData::I().GetVibrationStatus())
        engine::Device::HapticLightImpact();
}

}  // namespace obol
