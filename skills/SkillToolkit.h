#pragma once
// SkillToolkit: the routines every ultimate's skill controller repeats, written once and chosen
// per controller by small variant records: the animation sequencer, the abort test, the
// clean-up, camera staging by side, freezing and the guard reactions of a released opponent,
// the dash step, the teleport beside the opponent and the camera release (ResetShow).
//
// A controller is a BaseSkill that runs one ultimate: the ultimate-skill state spawns it and
// starts it once; it destroys its own object when its sequence ends, when its abort test fires
// or by its own end. Everything here runs on the main thread, from the controller's start, its
// per-frame step, its routines or its delayed calls, and does nothing for a missing fighter or
// camera. docs/ARCHITECTURE.md ("Skill controllers") shows a controller written with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "fighters/data/DataJson.h"
#include "fighters/data/TemplateRef.h"

namespace engine {
class Transform;
}

namespace obol {

class BaseCharacter;
class BaseSkill;

/// One step of a controller's animation list.
struct SequenceAnimData {
    float DelayTime = 0;   ///< wait before the step begins; none when <= 0
    std::string AnimName;  ///< the owner's animation the step plays once
    float PlayTime = 1;    ///< wait after the animation starts, before the step completes; none when <= 0
    bool operator==(const SequenceAnimData&) const = default;
};
void to_json(json& j, const SequenceAnimData& v);
void from_json(const json& j, SequenceAnimData& v);

namespace SkillToolkit {

// ---- the sequencer ----

/// What a controller's sequencer calls around its steps.
struct SequenceHooks {
    std::function<void(int)> onBegin;     ///< OnAnimBegin(step)
    std::function<void(int)> onComplete;  ///< OnAnimComplete(step)
    /// The step notice (skillId, false, false, false) to the owner's state after every step.
    bool noticeAfterEachStep = false;
    /// The step plays its animation on the owner (off for controllers that only wait).
    bool playAnimation = true;
    /// The class's tail, run after the last step (a list of length 0 goes straight to it).
    std::function<void()> tail;
};

/// CRUpdateSkill: for each step, the delay, onBegin, the animation, the play time, onComplete
/// and the optional notice; then the tail. Waits are scaled game time. Started through the
/// controller's StartRoutine, its first segment runs inside that call, so a step 0 without delay
/// begins within the controller's start. skill and steps must outlive the routine (they are the
/// controller and its own list; the routine stops with the controller).
engine::Routine CRUpdateSkill(BaseSkill& skill, const std::vector<SequenceAnimData>& steps,
                              SequenceHooks hooks);

// ---- abort test ----

/// Which states keep a controller running.
struct AbortRule {
    enum class State {
        UltimateSkill,  ///< the owner must stay in its ultimate (most controllers)
        NormalSkill,    ///< ... in its normal skill (volleys fired from the normal skill)
        NotHitHard,     ///< only a hard hit ends it
        NotHit,         ///< a normal or a hard hit ends it
    };
    State state = State::UltimateSkill;
    bool hpDrop = true;      ///< HP below the value noted at the start ends it
    bool ownerDead = false;  ///< a dead owner ends it as well
};

/// True when the controller must end this frame (always true without an owner).
bool ShouldAbort(const BaseCharacter* owner, float startHP, const AbortRule& rule = {});

/// The abort itself: the owner's animator speed back to 1, every routine of the controller
/// stopped (unless stopRoutines is false), cleanUp, and the controller's object destroyed.
void Abort(BaseSkill& skill, const std::function<void()>& cleanUp, bool stopRoutines = true);

// ---- clean-up ----

struct CleanUpRule {
    enum class Form {
        /// Camera ResetShow, EndBlackFX(0.3), DisableBlackFx; animator speed 1; opponent and
        /// owner back to idle; animator speed 1.
        Wave,
        /// Owner's body collider on; camera ResetShow, DeactiveFx, DisableBlackFx; opponent and
        /// owner back to idle.
        Common,
    };
    Form form = Form::Wave;
    /// The owner goes back to idle only while the opponent lives.
    bool ownerIdleNeedsLiveOpponent = false;
    /// The time scale goes back to 1 when it is at most 1.
    bool restoreTimeScale = false;
    /// The end notice (skillId, true, false, true) goes to the owner's state last.
    bool loseNotice = false;
};

/// AboutToBeDestroyed. The opponent goes to idle unless it is dead or in HitHard, UltimateSkill
/// or NormalSkill; the owner unless it is dead or in HitHard or Null.
void AboutToBeDestroyed(BaseSkill& skill, const CleanUpRule& rule = {});

// ---- camera staging ----

enum class Framing { Owner, Victim };
/// ShowOnlyP1 for the player's fighter, ShowOnlyP2 for the computer's; Victim the reverse.
void FrameBySide(const BaseCharacter* owner, Framing who);

/// The camera release after a controller's show. CameraOnly: ResetShow. CameraAndFx: also
/// DeactiveFx. Vanish: also the opponent to idle and the owner turned to the enemy.
enum class ResetShowForm { CameraOnly, CameraAndFx, Vanish };
void ResetShow(BaseCharacter* owner, ResetShowForm form);

// ---- freezing and the guard reactions ----

/// The opponent changes to its null state and does nothing until someone changes it again.
void Freeze(BaseCharacter* opponent);

/// How the computer opponent answers when a player's skill releases it.
///   A:  a = 4/2/0 (HARD/MEDIUM/EASY), sum = a + c: 5..8 guard >= 1.5 s, >= 11 KI blast, else idle
///   A2: the same a and sum: < 5 idle, 5..8 guard >= 1.5 s, >= 9 KI blast
///   B:  b = 5/6/8, guard >= 3 s when c > b, else idle
///   C:  guard >= 1.5 s when c >= 7, else no change (any mode, no difficulty)
/// c is a uniform int in [0, 10). A computer owner, and training under A, A2 and B, release the
/// opponent to idle (C leaves it alone).
enum class GuardVariant { A, A2, B, C };
enum class GuardOutcome { Nothing, Idle, Block, NormalSkill };

struct ReleaseOptions {
    GuardVariant variant = GuardVariant::A;
    /// A: the opponent stays frozen (no release at all).
    bool pauseThroughOutly = false;
    /// B: an opponent that was guarding when the skill began guards again.
    bool forceBlock = false;
};

/// The outcome for a player's skill with draw c under the difficulty and mode (no side test).
GuardOutcome PlayerGuardOutcome(GuardVariant variant, int difficulty, bool training, int c);
/// The guard time the outcome Block asks for under variant.
float GuardTime(GuardVariant variant);

/// Releases opponent with the variant's guard reaction and returns what it did. Nothing at all
/// while the opponent is in HitHard (A, A2) or with pauseThroughOutly (A). A KI blast needs the
/// opponent's KI to cover the blast; without it the opponent goes to idle.
GuardOutcome ReleaseOpponent(BaseCharacter* owner, BaseCharacter* opponent, const ReleaseOptions& options);
/// The same with the draw c given (ReleaseOpponent draws it from the game's random source).
GuardOutcome ReleaseOpponent(BaseCharacter* owner, BaseCharacter* opponent, const ReleaseOptions& options,
                             int c);

// ---- movement ----

/// dashDir: for the player's fighter -1 when it stands right of the enemy, else +1; for the
/// computer's the reverse. CheckVerticalDashDir: the same with "above".
int CheckDashDirection(const BaseCharacter* owner);
int CheckVerticalDashDir(const BaseCharacter* owner);
/// One frame of a dash: the owner moves by (|n.x| dashDir, |n.y| dashDirY) x speed x dt, n the
/// unit vector to the opponent, clamped by the stage like any self-made step.
void DashStep(BaseCharacter* owner, int dashDir, int dashDirY, float speed, float dt);

/// How TeleportToEnemy places the owner.
struct TeleportRule {
    bool flipSign = false;  ///< enemyOffset changes sign before each use
    bool clamp = false;     ///< x at or past a stage limit comes 5 inside it
    bool farSide = false;   ///< the side away from the camera centre
};
/// The owner lands beside the opponent at its height: x = ox + offset when the camera centre is
/// right of the opponent, else ox - offset (reversed with farSide); then faces it.
void TeleportToEnemy(BaseCharacter* owner, float& enemyOffset, const TeleportRule& rule);
/// The x of the camera centre (the main camera; without one, midway between the fighters).
float CameraCentreX(const BaseCharacter* owner);

/// A copy of tmpl over the opponent's head, at (ox, oy + 55, 0), through the owner's spawner.
void ShowQuestionMark(BaseCharacter* owner, const TemplateRef& tmpl);

// ---- small shared reads ----

/// The opponent of a skill: the current fighter of the owner's enemy side.
BaseCharacter* Opponent(const BaseCharacter* owner);
bool IsPlayer(const BaseCharacter* f);
/// The owner's animator speed.
void SetAnimatorSpeed(BaseCharacter* f, float speed);
void SetBodyCollider(BaseCharacter* f, bool enabled);
/// The owner's right axis for a wave: the body root's right axis, reversed when the owner does
/// not face right, z 0.
void AimAlongFacing(const BaseCharacter* owner, engine::Transform* object);

}  // namespace SkillToolkit
}  // namespace obol
