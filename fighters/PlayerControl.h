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
    /// The base resolution, then one light haptic pulse for a hit with a direction while
    /// vibration is on.
    void OnGetHit(const HitData& hit, engine::Vec3 position) override;
};

}  // namespace obol
