#pragma once
// PlayerControl: the human's fighter, on the shell "Characters/PLAYER". Its skeleton is drawn
// 50 orders further back than authored, and still in front of the computer's fighter.
#include "fighters/BaseCharacter.h"

namespace obol {

class PlayerControl : public BaseCharacter {
    OBOL_COMPONENT(PlayerControl)
  public:
    static constexpr int kSortingOrderShift = 50;

    /// The base build, then the fighter reads the touch controls (PlayerInputManager).
    bool InitFighter(int id, std::shared_ptr<BattleSide> ourInfo, std::shared_ptr<BattleSide> enemyInfo,
                     std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo) override;
    void ChangeAnimationController(const std::string& animatorController) override;
    /// The base level, then the boosters: HP x 1.5 (rounded half to even, refilled), KI full.
    void LoadLevelPower() override;
    /// The base level up; with the HP booster the new maximum is scaled as the level's was.
    bool PowerUpLevel() override;
    /// Knock-out: dead state, the battle's loss and the HUD's lose sequence, then the
    /// opponent's win. A second call on a dead fighter does nothing.
    void OnDead() override;
    /// Frozen animators, then the win state.
    void OnWin() override;
    /// The base resolution, then one light haptic pulse for a hit with a direction while
    /// vibration is on.
    void OnGetHit(const HitData& hit, engine::Vec3 position) override;

    static constexpr float kHPBoosterFactor = 1.5f;
};

}  // namespace obol
