/*
 * Adapts the shared fighter to the human with touch input, boosters, the report of a lost fight
 * and haptics. Each override runs the base version first, except the knock-out, which runs it
 * last. Input is attached once the base build has succeeded, and boosters work on the level values
 * the base has loaded.
 */
#include "fighters/PlayerControl.h"

#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "fighters/IBattleController.h"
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

void PlayerControl::LoadLevelPower() {
    BaseCharacter::LoadLevelPower();
    if (levelPowerInfo.empty()) return;
    const GameData& data = GameData::I();
    if (data.IsBoosterEnabled(BoosterType::HP)) {
        // A half goes to the even neighbour: 999 gives 1498.5, stored as 1498.
        maxHP = engine::Mathf::RoundToInt(static_cast<float>(maxHP) * kHPBoosterFactor);
        SetHP(maxHP);
    }
    if (data.IsBoosterEnabled(BoosterType::KI) && BattleInfo) SetKI(BattleInfo->TotalMaxKi);
}

bool PlayerControl::PowerUpLevel() {
    if (!BaseCharacter::PowerUpLevel()) return false;
    if (GameData::I().IsBoosterEnabled(BoosterType::HP)) {
        // Taken before maxHP is overwritten below. If the base leaves 1200 and the previous level
        // had 1000, gained is 200 and the result is 1800 + 100 = 1900.
        float gained = static_cast<float>(maxHP - previousPowerData().maxHP);
        maxHP = engine::Mathf::RoundToInt(static_cast<float>(maxHP) * kHPBoosterFactor + gained * 0.5f);
    }
    return true;
}

void PlayerControl::OnDead() {
    if (isDead()) return;
    ChangeState(deadState);
    // The opponent's win below stays outside this check, so it still happens when no controller is
    // registered.
    if (IBattleController* battle = IBattleController::Current()) {
        battle->BattleEnd(false);
        battle->ActEndFight(false);
    }
    if (BaseCharacter* enemy = Opponent()) enemy->OnWin();
    BaseCharacter::OnDead();
}

void PlayerControl::OnWin() {
    BaseCharacter::OnWin();
    ChangeState(winState);
}

void PlayerControl::OnGetHit(const HitData& hit, engine::Vec3 position) {
    BaseCharacter::OnGetHit(hit, position);
    // The pulse depends on the hit data and the setting, not on what the base call made of the
    // hit.
    if (hit.hitDirection != HitDirection::None && GameData::I().GetVibrationStatus())
        engine::Device::HapticLightImpact();
}

}  // namespace obol
