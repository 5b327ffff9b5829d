#pragma once
// IBattleController: the battle controller as the fighters see it. A knocked-out fighter ends
// the fight (or, in survival, calls the next opponent) through it. The battle's controller
// registers itself while a battle runs; without one (tests, menus) a knock-out only changes
// the fighters' own states.
#include "engine/core/Component.h"

namespace obol {

class IBattleController {
  public:
    static constexpr const char* kSeamName = "IBattleController";
    virtual ~IBattleController() = default;

    /// Records the end of the fight: a win (`isWin`) or a loss. Ignored once the fight ended,
    /// until a revive restarts it.
    virtual void BattleEnd(bool isWin) = 0;
    /// Whether the survival run is over with this knock-out of the enemy.
    virtual bool CheckEndSurvivalMode() const = 0;
    /// One more enemy defeated; the next survival opponent comes after a short wait.
    virtual void ShowNewEnemy() = 0;
    /// Hands the end of the fight to the HUD (the knock-out and result sequence).
    virtual void ActEndFight(bool isPlayerWin) = 0;

    static IBattleController* Current();
    /// Registers a component that implements this interface (replacing any other); a component
    /// that does not is refused with a log line. Unregister(c) clears it only if c is current.
    static void Register(engine::Component* controller);
    static void Unregister(engine::Component* controller);
};

}  // namespace obol
