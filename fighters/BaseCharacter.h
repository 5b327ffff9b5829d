#pragma once
// BaseCharacter: the fighter component, on the root of a fighter shell ("Characters/PLAYER" or
// "Characters/NPC"). It owns the fighter's state set and runs it once per frame, builds the
// skeleton of the current power level, keeps HP and reaches its side's shared KI pool, turns the
// body toward the opponent, plays animations on all of its skeletons, and goes through the
// fighter's life: creation, the start of the fight, pause and resume, power-ups, death, revive
// and victory. PlayerControl (the human's fighter) and NpcControl (the computer's) derive
// from it.
//
// Object tree of a built fighter (docs/ARCHITECTURE.md, "Fighters"):
//   root (this, mover, sound player, effect spawner, skill pool)
//     BODY (hurt box capsule; mirrored by facing)   <- bodyTrans, the root's first child
//       ATK_COLLIDER, GameHitPoint, SHADOW           (from the shell)
//       (auxiliary object)                           <- tmpTrans, for CalculatorSpawnPosition
//       AnimatorHolder at (0, -9, 0)
//         skeleton template instance, scale 20      <- animator (+ animatorEffects below it)
//
// Per frame (Update -> FrameUpdate), unless paused: input snapshot, OnUpdate, the current
// state's ExcuseState, then CheckNextState of whichever state is current after that.
//
// Main thread only. Every state change goes through ChangeState.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BattleSide.h"
#include "fighters/data/CharacterInfo.h"
#include "fighters/data/HitData.h"
#include "fighters/input/Controller.h"
#include "fighters/states/BasicState.h"
#include "framework/anim/CVBaseAnimator.h"

namespace engine {
class BoxCollider2D;
class CapsuleCollider2D;
}  // namespace engine
namespace Corvid {
class CVSkeletonAnimator;
}

namespace obol {

class AudioHandle;
class DisableCharacter;
class FighterEffectSpam;
class FighterMoveController2D;
class GhostEffectSkeleton;
class SkillPool;

/// The places of a fighter's state set, in the order MakeFSM creates them.
enum class StateSlot : int {
    Null,
    Idle,
    Move,
    AtkCombo0,
    AtkCombo1,
    AtkCombo2,
    AtkCombo3,
    Teleport,
    Dash,
    Block,
    Counter,
    ChargeEnergy,
    NormalSkill,
    UltimateSkill,
    SuperSkill,
    HitNormal,
    HitHard,
    Dead,
    Win,
    JumpOut,
    JumpIn,
    Count
};

/// The identifier the state of a slot carries (the dead and win states read as NullStateID,
/// the teleport state as DashStateID).
StateID SlotStateID(StateSlot slot);

class BaseCharacter : public engine::Component {
    OBOL_COMPONENT(BaseCharacter)
  public:
    BaseCharacter();
    ~BaseCharacter() override;

    /// The serialised fields every fighter class shares; subclasses call it in DescribeFields.
    template <typename T>
    static void DescribeCharacterFields(engine::ComponentType<T>& t) {
        t.Custom("opMask",
                 [](T& c, const engine::json& j, engine::BuildContext& ctx) { c.ReadOpMask(j, ctx); });
    }
    void ReadOpMask(const engine::json& j, engine::BuildContext& ctx);
    /// Reads a layer mask field given as a list of layer names (["NPC"]) or a raw bit mask; a bad
    /// value is reported through ctx and keeps mask.
    static void ReadLayerMask(const engine::json& j, engine::BuildContext& ctx, const char* type,
                              const char* field, uint32_t& mask);

    /// True while the first-battle tutorial runs: KI is never lowered then. The battle installs
    /// it while a battle exists; unset means no tutorial.
    static inline std::function<bool()> TutorialRunning;

    // ---- identity and sides ----
    int CharacterId = -1;
    std::shared_ptr<BattleSide> BattleInfo;
    std::shared_ptr<BattleSide> _opponent;
    /// Layer mask of the opposing side's bodies (set in the shell template).
    uint32_t opMask = 0;

    // ---- look ----
    chargeColor colorOfCharge = chargeColor::yellow;
    blackScreenFxType ultFxType = blackScreenFxType::tilt;
    engine::Ref<Corvid::CVSkeletonAnimator> animator;
    std::vector<engine::Ref<Corvid::CVSkeletonAnimator>> animatorEffects;
    engine::Ref<FighterEffectSpam> effectSpam;
    engine::Ref<GhostEffectSkeleton> ghostEffect;
    /// Hand anchors of the skeleton (registered by its Hand components).
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;

    // ---- services ----
    engine::Ref<AudioHandle> audioHandle;
    engine::Ref<FighterMoveController2D> physicHandler;
    /// Never null: a plain Controller until a subclass installs its own.
    std::unique_ptr<Controller> inputCtr;
    engine::Ref<SkillPool> pool;

    // ---- levels ----
    std::vector<std::shared_ptr<const CharacterInfo>> levelPowerInfo;
    int currentPowerLevel = 0;

    // ---- body ----
    engine::Ref<engine::Transform> bodyTrans;
    engine::Ref<engine::CapsuleCollider2D> bodyCollider;
    engine::Ref<engine::Transform> tmpTrans;
    /// The root's first child; the dead state detaches it and Reborn puts it back.
    engine::Ref<engine::Transform> child;
    engine::Ref<DisableCharacter> childDisableFactor;
    /// The attack box (the last "ATK_COLLIDER" below the fighter).
    engine::Ref<engine::BoxCollider2D> atkCollider;
    /// Every "GameHitPoint" below the fighter: the shell's and the current skeleton's.
    std::vector<engine::Ref<engine::Transform>> hitPoints;
    /// The hit the next contact of the attack box uses.
    HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;
    /// Hits of the strong attack since its last SUPER_ATK_2 (several states reset it).
    int superHitHitCount = 0;

    // ---- facing and flags ----
    bool isFacingRight = true;
    bool canBeTeleportAtk = false;
    bool canCounterAtk = false;

    // ---- stats ----
    float _damageMultiplier = 1;
    bool _isDead = false;
    bool _isPause = false;
    int def = 0;
    bool mCustomAnimFlow = false;

    // ---- state set (owned by the fighter; see StateSlot) ----
    BasicState* nullState = nullptr;
    BasicState* idleState = nullptr;
    BasicState* moveState = nullptr;
    std::array<BasicState*, 4> atkComboState{};
    BasicState* teleportState = nullptr;
    BasicState* dashState = nullptr;
    BasicState* blockState = nullptr;
    BasicState* counterState = nullptr;
    BasicState* chargeEnergyState = nullptr;
    BasicState* normalSkillState = nullptr;
    BasicState* ultimateSkillState = nullptr;
    BasicState* superSkillState = nullptr;
    BasicState* hitNormalState = nullptr;
    BasicState* hitHardState = nullptr;
    BasicState* deadState = nullptr;
    BasicState* winState = nullptr;
    BasicState* jumpInState = nullptr;
    BasicState* jumpOutState = nullptr;
    /// Never null once the fighter is initialised.
    BasicState* currentState = nullptr;
    /// The forced-state queue, last in first out (back = top).
    std::vector<BasicState*> mForceStates;

    // ---- state machine ----
    /// The only way to change state: ignored once dead; otherwise exits the current state, lets
    /// the top of the forced-state queue replace a target that is not a hit state, enters the
    /// new state and tells the opposing fighter (AlertAI). No test for "same state": changing to
    /// the current state exits and enters it again. nextState null is ignored with a log line.
    void ChangeState(BasicState* nextState);
    /// Runs a sequence of states, the first at once, each later one in place of the next
    /// change that is not a change to a hit state.
    void SwitchToMultipleState(const std::vector<BasicState*>& inputStates);
    void ClearForceState() { mForceStates.clear(); }
    StateID stateID() const { return currentState ? currentState->ID() : StateID::NullStateID; }
    /// Builds the state set, then LoadLevelPower; the null state is current afterwards.
    virtual void MakeFSM();
    /// Makes the level-dependent states take the records of the current power level.
    void LoadStateData();
    /// Notice that the opponent changed state; empty in every fighter class so far.
    virtual void AlertAI(StateID stateID) { (void)stateID; }
    /// The per-frame driver (see the header comment).
    void FrameUpdate();
    /// Per-frame hook of the fighter itself, before the state's work.
    virtual void OnUpdate() {}
    void Update() override { FrameUpdate(); }

    // ---- body, stats and lifecycle ----
    /// Builds the fighter: sides and id, attack box, levels, body, look, mover and sound,
    /// effect spawner, after-images, state set and first skeleton, skill pool. Returns false,
    /// with a log line, when the shell or the level list cannot make a fighter (no "BODY", no
    /// level, a missing level); nothing else is built then.
    virtual bool InitFighter(int id, std::shared_ptr<BattleSide> ourInfo,
                             std::shared_ptr<BattleSide> enemyInfo,
                             std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo);
    /// Builds the skeleton of a level under "BODY". A second call replaces the earlier
    /// skeleton: its holder goes, its animators stop reporting, the hit points are found again.
    virtual void ChangeAnimationController(const std::string& animatorController);
    /// Skeleton, KI maximum and level HP of the current level, then the states' level data.
    virtual void LoadLevelPower();
    /// One level up (false at the last level, changing nothing); damage taken carries over.
    virtual bool PowerUpLevel();
    /// Reads what the rises to the later levels load (each later level's skeleton template with
    /// its skeleton data, and the transformation aura) into the resource cache, so that a
    /// power-up in the fight reads no file. The battle calls it while it loads.
    void PreloadPowerLevels();
    virtual void StartFight();
    virtual void OnPause();
    virtual void OnResume();
    /// Base: hurt box off, dead flag set. Subclasses run the knock-out first.
    virtual void OnDead();
    /// Base: every animator frozen. Subclasses then change to the win state.
    virtual void OnWin();
    /// Revives at percent of maxHP (rounded half to even) at height 20.5.
    virtual void Reborn(float percent);
    void HideCharacter();
    void ShowCharacter();
    virtual void RecoveryKI() { SetKI(KI() + 5); }
    bool IsMaxKi() const;
    /// Does nothing; the hard-hit and ultimate states call these.
    void CriticalHitCameraEffect() {}
    virtual void AlertUltimateSkill() {}

    // ---- animation ----
    virtual void PlayAnimation(int id, bool loop, bool force);
    virtual void PlayAnimation(const std::string& name, bool loop, bool force);
    virtual void PlayCustomAnimation(int id, bool loop, bool force);
    virtual void PlayCustomAnimation(const std::string& name, bool loop, bool force);
    virtual void StopCustomAnim() { mCustomAnimFlow = false; }
    /// Running (true) or frozen, on every animator.
    virtual void SetAnimatorStatus(bool status);
    /// Every event of the main skeleton's animations opens the attack box with the hit of the
    /// current state (the counter strike, the strong attack's series, or a combo step).
    void OnAnimationEvent(const std::string& eventName, const Corvid::AnimEventValues& values);

    // ---- hits (BaseCharacterHits.cpp) ----
    /// Sizes the attack box to the farthest hit point of the current pose and opens it for one
    /// test with that hit.
    void SetHitDataIndex(HitDataIndexName index);
    /// The attacker's half of a contact of the attack box at position (z 0).
    virtual void hitOpponent(engine::Vec3 position);
    /// The defender's half: block, counter or damage and a hit reaction; called by the opponent's
    /// attack box, by skills and by a counter. Main thread only; may change both fighters' states.
    virtual void OnGetHit(const HitData& hit, engine::Vec3 position);
    /// HP loses nearest(enemy multiplier x dame x global factor), formed in 32-bit floats; nothing
    /// during the tutorial.
    virtual void OnGetDame(int dame);
    /// The first hit of the current level with that index, or null.
    const HitData* GetHitData(HitDataIndexName index) const;

    // ---- facing ----
    virtual void UpdateFacingEnemy();
    virtual void ForceFacingEnemy();
    virtual void StopFacingEnemy();
    virtual engine::Vec2 GetAtkDirection() const;
    virtual engine::Vec2 GetOpDirection() const;
    /// World position of an offset given in the body's frame (follows mirroring and lean).
    engine::Vec3 CalculatorSpawnPosition(engine::Vec3 offset);

    // ---- properties ----
    bool IsAssist() const;
    Corvid::CVBaseAnimator* Animator() const;
    engine::Transform* AnimatorTransform() const;
    float AnimatorNormalizedTime() const;
    const CharacterInfo& currentPowerData() const {
        return *levelPowerInfo.at(static_cast<size_t>(currentPowerLevel));
    }
    /// The level below the current one (only meaningful above level 0).
    const CharacterInfo& previousPowerData() const {
        return *levelPowerInfo.at(static_cast<size_t>(currentPowerLevel > 0 ? currentPowerLevel - 1 : 0));
    }
    bool isMaxPowerLevel() const { return currentPowerLevel + 1 == static_cast<int>(levelPowerInfo.size()); }
    float damageMultiplier() const { return _damageMultiplier; }
    void SetDamageMultiplier(float value) { _damageMultiplier = value; }
    bool isDead() const { return _isDead; }
    bool isPause() const { return _isPause; }
    bool isTraining() const;
    int maxHP = 0;
    int HP() const { return _hp; }
    /// The HP rule: stores the value (no clamp); at 0 or less refills in training and calls
    /// OnDead otherwise; then, unless an assist, reports Clamp01(HP / maxHP) to the side's HUD.
    void SetHP(int value);
    float maxKI() const { return BattleInfo ? BattleInfo->TotalMaxKi : 0.0f; }
    float KI() const { return BattleInfo ? BattleInfo->TotalKI : 0.0f; }
    /// The KI rule: during a tutorial a lower value is ignored; otherwise the pool becomes
    /// min(TotalMaxKi, value) (no lower clamp) and, unless an assist, the HUD hears of it.
    void SetKI(float value);
    /// The opposing side's active fighter, or null.
    BaseCharacter* Opponent() const { return _opponent ? _opponent->CurrentCharacter() : nullptr; }

  protected:
    /// Makes the state of one slot of the human fighter's set (comboStep for the combo slots).
    virtual std::unique_ptr<BasicState> CreateState(StateSlot slot, int comboStep);
    /// Creates every slot in order through CreateState, then LoadLevelPower, then the null
    /// state is current. MakeFSM of both fighter kinds runs this.
    void BuildStateSet();
    /// Subtracts shift from the drawing order of every renderer under the main skeleton.
    void ShiftSkeletonSortingOrder(int shift);
    /// Whether the mover reports ground contact.
    bool IsGrounded() const;

  private:
    void SetBodyRight(engine::Vec3 right);
    /// The main animator, then every effect animator.
    void ForEachAnimator(const std::function<void(Corvid::CVBaseAnimator&)>& fn);
    void RemoveSkeleton();
    std::vector<std::unique_ptr<BasicState>> mStates;
    engine::Ref<engine::GameObject> mAnimatorHolder;
    engine::Subscription mAnimEventSub;
    int _hp = 0;
};

}  // namespace obol
