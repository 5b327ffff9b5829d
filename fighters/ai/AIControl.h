#pragma once
// AIControl: the computer opponent's brain, a component on the computer fighter's object. It has
// no per-frame work of its own: the computer fighter's states (fighters/states/npc/) call one of
// the thinking operations below where a human's state would read the touch input. A thinking
// operation looks at the distance to the opponent, the side's KI, both fighters' power levels and
// the state of the fight, draws percentage chances from the fighter's AI profile and changes the
// fighter's state at once or after a short delay.
//
// The brain works with a current task (TaskIndex): chosen while the fighter stands idle, acted on
// once the think delay has run out, then kept until the states that carry it out clear or replace
// it. How hard the opponent plays comes only from its profile; the fixed thresholds below are the
// same for every difficulty.
//
// Main thread only. Delayed state changes run as routines of this component and end with it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/config/ConfigAI.h"

namespace obol {

class BaseCharacter;
class BasicState;

enum class TaskIndex : int {
    None = 0,
    WantToAtk = 1,
    WantToStrongAtk = 2,
    WantToCounter = 3,
    WantToUltimateMove = 4,
    WantToTransform = 5,
    WantToChargeEnergy = 6,
    WantToNormalMove = 7,
    /// Never chosen; acting on it does nothing.
    WantToTeleportAttack = 8,
};

class AIControl : public engine::Component {
    OBOL_COMPONENT(AIControl)
  public:
    /// KI below which a far fighter always charges, and the top of the range where it may.
    static constexpr float kLowKi = 30;
    static constexpr float kChargeKi = 100;
    /// KI the last combo step needs for a follow-up (the teleport kick's price).
    static constexpr float kFollowUpKi = 50;

    /// Draws the id of the profile a new computer fighter plays with. Unset: the game's draw
    /// (a uniform profile of the current mode's difficulty). Tests install their own.
    static inline std::function<int()> RandomAILevel;
    /// The profile table. Unset: the loaded "DataTable/ConfigAI".
    static inline std::function<const ConfigAI*()> Table;

    BaseCharacter* _parent = nullptr;
    ConfigAIRecord aiParam;
    /// False when no profile could be found: the brain then never acts.
    bool hasParam = false;
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;
    float mDelayThink = -1;

    /// Clears the task and the think delay, keeps the fighter and fetches the profile whose id the
    /// draw gives. A drawn id missing from the table, or a difficulty without profiles, falls back
    /// to the first profile of the nearest difficulty that has one (one log line); an empty or
    /// missing table leaves the brain without a profile (one log line), and the fighter idle.
    void InitData(BaseCharacter* parent);

    // ---- thinking, each called by one computer-side state ----
    /// Idle, every frame.
    void IdleStateThinking();
    /// Move, every frame: steers the move state (moveDirection) or leaves it.
    void MoveStateThinking();
    /// After a combo step; true when the brain has taken charge of what follows.
    bool AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
    /// Charge, every frame; isMaxKi is the charge state's own full-pool flag.
    void ChargeEnergyStateThinking(bool isMaxKi);
    /// Each time the guard stopped a hit.
    void BlockStateThinking();
    /// After a normal skill (also while the tutorial runs).
    void NormalMoveThinging();
    /// After a super skill.
    void StrongAtkThinging();
    /// After a counter that caught a hit.
    void CounterThinging();

    // ---- support ----
    void GetNewTask();
    TaskIndex ChooseMeleeTask();
    /// Distance between this fighter and the opponent over all three coordinates (a large
    /// number without an opponent).
    float GetOpDistance() const;
    /// The percentage roll: (0..9999) % 100 < rate.
    bool WillActive(int rate) const;
    /// The delayed state change: sets isChangingState, waits delay seconds of game time, clears
    /// it and changes the fighter to nextState. Nothing cancels it once started.
    engine::Routine ExecuteState(BasicState* nextState, float delay);
    /// Starts ExecuteState on this component.
    void StartExecuteState(BasicState* nextState, float delay);
    void ForceExecuteState(BasicState* nextState);
    void ForceChangeTask(TaskIndex task);
    void EndCurrentTask();
    void CompleteTask() { currentTask = TaskIndex::None; }

  private:
    /// True while the tutorial runs.
    static bool OnTutorial();
    /// The profile table in use, or null.
    static const ConfigAI* CurrentTable();
    /// Acts on the current task once the think delay has run out.
    void ActOnTask();
    /// The ultimate if it may start (with the side's notice), otherwise a charge.
    void UltimateOrCharge();
    /// The move state steering of the computer fighter (null when it has none).
    void SetMoveDirection(float x, float y);
};

}  // namespace obol
