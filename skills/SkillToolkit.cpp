/*
 * Skill controllers call these free functions to run their timed steps, stage the camera, move
 * their owner and settle both fighters at the end. The functions keep no state of their own: they
 * act on the fighters, the current battle camera and the global time scale, and small rule records
 * choose the variant. CRUpdateSkill runs the timeline, ShouldAbort tells whether it must stop
 * early, and Abort tears the controller down. Freeze parks the opponent in its null state, from
 * which ReleaseOpponent or AboutToBeDestroyed can bring it back.
 */
#include "skills/SkillToolkit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/move/FighterMoveController2D.h"
#include "fighters/states/npc/NPCStates.h"
#include "framework/anim/CVBaseAnimator.h"
#include "game/data/GameData.h"
#include "game/stage/MapInfo.h"
#include "skills/BaseSkill.h"

namespace obol {

void to_json(json& j, const SequenceAnimData& v) {
    j = json{{"DelayTime", v.DelayTime}, {"AnimName", v.AnimName}, {"PlayTime", v.PlayTime}};
}

void from_json(const json& j, SequenceAnimData& v) {
    // Reset first, so a key absent from j takes the struct's default (PlayTime 1, for example) and
    // not whatever v held before.
    v = SequenceAnimData{};
    if (!j.is_object()) throw json::type_error::create(302, "a step must be an object", &j);
    v.DelayTime = j.value("DelayTime", v.DelayTime);
    v.AnimName = j.value("AnimName", v.AnimName);
    v.PlayTime = j.value("PlayTime", v.PlayTime);
}

namespace SkillToolkit {

namespace {

IBattleCamera* Cam() {
    return IBattleCamera::Current();
}

// False for a missing fighter, so a negated test such as !In(f, id) is true for null; callers
// check the pointer before they negate.
bool In(const BaseCharacter* f, StateID id) {
    return f && f->stateID() == id;
}

}  // namespace

BaseCharacter* Opponent(const BaseCharacter* owner) {
    return owner ? owner->Opponent() : nullptr;
}

// The cast of a null pointer gives null, so a missing fighter counts as not the player and takes
// the computer's branch in the functions below.
bool IsPlayer(const BaseCharacter* f) {
    return dynamic_cast<const PlayerControl*>(f) != nullptr;
}

void SetAnimatorSpeed(BaseCharacter* f, float speed) {
    if (Corvid::CVBaseAnimator* a = f ? f->Animator() : nullptr) a->SetPlaySpeed(speed);
}

void SetBodyCollider(BaseCharacter* f, bool enabled) {
    if (f && f->bodyCollider) f->bodyCollider->SetEnabled(enabled);
}

// ---- the sequencer ----

engine::Routine CRUpdateSkill(BaseSkill& skill, const std::vector<SequenceAnimData>& steps,
                              SequenceHooks hooks) {
    // hooks is a by-value parameter, so the coroutine frame keeps its own callbacks across the
    // waits, whatever happens to the caller's record.
    for (size_t i = 0; i < steps.size(); ++i) {
        // A reference into the caller's list, held across both waits: the list must not be resized
        // or reassigned while the routine runs.
        const SequenceAnimData& step = steps[i];
        int id = static_cast<int>(i);
        // A zero or negative time skips the await altogether, so a list whose delays and play
        // times are all 0 runs through to its tail without giving up a frame.
        if (step.DelayTime > 0) co_await engine::WaitForSeconds(step.DelayTime);
        if (hooks.onBegin) hooks.onBegin(id);
        // The owner is looked up after the delay; when there is none, only the animation is
        // skipped, and the hooks and waits go on.
        if (hooks.playAnimation)
            if (BaseCharacter* who = skill.Owner()) who->PlayAnimation(step.AnimName, false, false);
        if (step.PlayTime > 0) co_await engine::WaitForSeconds(step.PlayTime);
        if (hooks.onComplete) hooks.onComplete(id);
        if (hooks.noticeAfterEachStep) skill.SendNotice(false, false, false);
    }
    if (hooks.tail) hooks.tail();
}

// ---- abort test ----

bool ShouldAbort(const BaseCharacter* owner, float startHP, const AbortRule& rule) {
    if (!owner) return true;
    bool stateEnds = false;
    // The first two rules end the controller as soon as the owner leaves one state, whatever comes
    // next. The last two end it only in the named hit states, so the owner may move through other
    // states freely.
    switch (rule.state) {
        case AbortRule::State::UltimateSkill:
            stateEnds = !In(owner, StateID::UltimateSkillStateID);
            break;
        case AbortRule::State::NormalSkill:
            stateEnds = !In(owner, StateID::NormalSkillStateID);
            break;
        case AbortRule::State::NotHitHard:
            stateEnds = In(owner, StateID::HitHardStateID);
            break;
        case AbortRule::State::NotHit:
            stateEnds = In(owner, StateID::HitNormalStateID) || In(owner, StateID::HitHardStateID);
            break;
    }
    if (stateEnds) return true;
    // The comparison is strict: with startHP 100, an owner at 100 goes on and one at 99 aborts.
    if (rule.hpDrop && static_cast<float>(owner->HP()) < startHP) return true;
    return rule.ownerDead && owner->isDead();
}

void Abort(BaseSkill& skill, const std::function<void()>& cleanUp, bool stopRoutines) {
    SetAnimatorSpeed(skill.Owner(), 1);
    if (stopRoutines) {
        skill.StopAllRoutines();
        skill.CancelInvoke();
    }
    // With stopRoutines set, the routines are already stopped here, so no later step can undo what
    // cleanUp resets. It runs before Destroy, while the controller's object can still be used.
    if (cleanUp) cleanUp();
    engine::GameObject::Destroy(skill.gameObject());
}

// ---- clean-up ----

void AboutToBeDestroyed(BaseSkill& skill, const CleanUpRule& rule) {
    BaseCharacter* owner = skill.Owner();
    BaseCharacter* op = Opponent(owner);
    IBattleCamera* cam = Cam();
    if (rule.form == CleanUpRule::Form::Wave) {
        if (cam) {
            cam->ResetShow();
            cam->EndBlackFX(0.3f);
            cam->DisableBlackFx();
        }
        SetAnimatorSpeed(owner, 1);
    } else {
        SetBodyCollider(owner, true);
        if (cam) {
            cam->ResetShow();
            cam->DeactiveFx();
            cam->DisableBlackFx();
        }
    }
    // Slow motion at 0.3 and a full stop at 0 both return to 1, while a scale above 1 is kept.
    if (rule.restoreTimeScale && engine::Time::timeScale <= 1) engine::Time::timeScale = 1;
    // An opponent casting its own skill or reeling from a hard hit is left alone.
    if (op && !op->isDead() && !In(op, StateID::HitHardStateID) && !In(op, StateID::UltimateSkillStateID) &&
        !In(op, StateID::NormalSkillStateID))
        op->ChangeState(op->idleState);
    bool opponentLives = op && !op->isDead();
    // An owner in its null state stays there. The opponent's test above has no such exception, so
    // an opponent parked by Freeze is brought back to idle here.
    if (owner && !owner->isDead() && !In(owner, StateID::HitHardStateID) &&
        !In(owner, StateID::NullStateID) && (!rule.ownerIdleNeedsLiveOpponent || opponentLives))
        owner->ChangeState(owner->idleState);
    // Both fighters may have changed state since the first reset, so setting the speed again makes
    // 1 the final value, whatever entering idle did to it.
    if (rule.form == CleanUpRule::Form::Wave) SetAnimatorSpeed(owner, 1);
    if (rule.loseNotice) skill.SendNotice(true, false, true);
}

// ---- camera staging ----

void FrameBySide(const BaseCharacter* owner, Framing who) {
    IBattleCamera* cam = Cam();
    if (!cam || !owner) return;
    // The equality picks a side from two yes/no facts: player with Owner and computer with Victim
    // both show P1, and the two mixed pairs show P2.
    bool showPlayer = IsPlayer(owner) == (who == Framing::Owner);
    if (showPlayer)
        cam->ShowOnlyP1();
    else
        cam->ShowOnlyP2();
}

void ResetShow(BaseCharacter* owner, ResetShowForm form) {
    if (IBattleCamera* cam = Cam()) {
        cam->ResetShow();
        if (form != ResetShowForm::CameraOnly) cam->DeactiveFx();
    }
    // Only Vanish touches the fighters, and it does so even when there is no camera.
    if (form != ResetShowForm::Vanish || !owner) return;
    if (BaseCharacter* op = Opponent(owner)) op->ChangeState(op->idleState);
    owner->UpdateFacingEnemy();
}

// ---- freezing and the guard reactions ----

void Freeze(BaseCharacter* opponent) {
    if (opponent) opponent->ChangeState(opponent->nullState);
}

float GuardTime(GuardVariant variant) {
    return variant == GuardVariant::B ? 3.0f : 1.5f;
}

GuardOutcome PlayerGuardOutcome(GuardVariant variant, int difficulty, bool training, int c) {
    // C is settled before training or difficulty is looked at: of the draws 0 to 9, the three
    // values 7, 8 and 9 block.
    if (variant == GuardVariant::C) return c >= 7 ? GuardOutcome::Block : GuardOutcome::Nothing;
    if (training) return GuardOutcome::Idle;
    if (variant == GuardVariant::B) {
        // Since c is at most 9, HARD blocks on 6 to 9, MEDIUM on 7 to 9, and any other difficulty
        // on 9 alone.
        int b = difficulty == static_cast<int>(GameDifficult::HARD)     ? 5
                : difficulty == static_cast<int>(GameDifficult::MEDIUM) ? 6
                                                                        : 8;
        return c > b ? GuardOutcome::Block : GuardOutcome::Idle;
    }
    // The difficulty shifts the draw upward. On HARD, c 1 to 4 gives sums 5 to 8 and blocks; on
    // MEDIUM that takes c 3 to 6, and otherwise c 5 to 8.
    int a = difficulty == static_cast<int>(GameDifficult::HARD)     ? 4
            : difficulty == static_cast<int>(GameDifficult::MEDIUM) ? 2
                                                                    : 0;
    int sum = a + c;
    if (sum >= 5 && sum <= 8) return GuardOutcome::Block;
    // Sums 9 and 10 separate the two variants: MEDIUM with c 7 gives 9, which fires under A2 but
    // idles under A. With a at 0 the sum never passes 9, so A cannot fire at all.
    int blastFrom = variant == GuardVariant::A2 ? 9 : 11;
    return sum >= blastFrom ? GuardOutcome::NormalSkill : GuardOutcome::Idle;
}

namespace {

/// The release; c null: drawn from the game's random source, and only when a draw decides.
GuardOutcome Release(BaseCharacter* owner, BaseCharacter* opponent, const ReleaseOptions& options,
                     const int* c) {
    if (!opponent) return GuardOutcome::Nothing;
    GuardVariant v = options.variant;
    if (v == GuardVariant::A && options.pauseThroughOutly) return GuardOutcome::Nothing;
    // Only A and A2 spare an opponent reeling from a hard hit; B and C go on to their outcome.
    if ((v == GuardVariant::A || v == GuardVariant::A2) && In(opponent, StateID::HitHardStateID))
        return GuardOutcome::Nothing;
    const GameData& data = GameData::I();
    GameMode mode = data.CurrentGameMode();
    bool training = mode == GameMode::TRAINING;
    GuardOutcome outcome;
    if (!IsPlayer(owner)) {
        outcome = v == GuardVariant::C ? GuardOutcome::Nothing : GuardOutcome::Idle;
    } else if (v == GuardVariant::B && !training && options.forceBlock) {
        // Guarding is certain here, with no draw. In training forceBlock has no effect, and the
        // branch below gives idle.
        outcome = GuardOutcome::Block;
    } else {
        int difficulty = static_cast<int>(data.GetDifficulty(mode));
        bool drawDecides = v == GuardVariant::C || !training;
        // The 0 is never used: it stands in only for A, A2 and B in training, where
        // PlayerGuardOutcome returns before it reads c.
        int draw = !drawDecides ? 0 : c ? *c : engine::Random::Range(0, 10);
        outcome = PlayerGuardOutcome(v, difficulty, training, draw);
    }
    // The computer fires its blast only when its KI pays for it.
    if (outcome == GuardOutcome::NormalSkill &&
        !(opponent->normalSkillState && opponent->normalSkillState->CanEnterState()))
        outcome = GuardOutcome::Idle;
    switch (outcome) {
        case GuardOutcome::Nothing:
            break;
        case GuardOutcome::Idle:
            opponent->ChangeState(opponent->idleState);
            break;
        case GuardOutcome::NormalSkill:
            opponent->ChangeState(opponent->normalSkillState);
            break;
        case GuardOutcome::Block:
            opponent->ChangeState(opponent->blockState);
            // The guard time is set after the state is entered, so it is the last value written. A
            // block state of another type still guards, but gets no time from here.
            if (auto* guard = dynamic_cast<NPCBlockState*>(opponent->blockState))
                guard->SetBlockTime(GuardTime(v));
            break;
    }
    // This is the outcome carried out, not the one drawn: a blast the opponent cannot enter comes
    // back as Idle.
    return outcome;
}

}  // namespace

GuardOutcome ReleaseOpponent(BaseCharacter* owner, BaseCharacter* opponent, const ReleaseOptions& options) {
    return Release(owner, opponent, options, nullptr);
}

GuardOutcome ReleaseOpponent(BaseCharacter* owner, BaseCharacter* opponent, const ReleaseOptions& options,
                             int c) {
    return Release(owner, opponent, options, &c);
}

// ---- movement ----

int CheckDashDirection(const BaseCharacter* owner) {
    IBattleCamera* cam = Cam();
    bool p1Right = cam && cam->P1IsOnTheRightSideOfP2();
    // Without a camera p1Right is false, so the player's fighter gets 1 and the computer's gets
    // -1.
    return IsPlayer(owner) == p1Right ? -1 : 1;
}

int CheckVerticalDashDir(const BaseCharacter* owner) {
    IBattleCamera* cam = Cam();
    bool p1Higher = cam && cam->P1HigherThanP2();
    return IsPlayer(owner) == p1Higher ? -1 : 1;
}

void DashStep(BaseCharacter* owner, int dashDir, int dashDirY, float speed, float dt) {
    BaseCharacter* op = Opponent(owner);
    if (!owner || !op || !owner->physicHandler) return;
    engine::Vec2 d = engine::Vec2(op->transform()->position()) - engine::Vec2(owner->transform()->position());
    float len = glm::length(d);
    // Fighters on the same spot have no direction between them; the zero vector avoids a division
    // by 0 and leaves the owner in place.
    engine::Vec2 n = len > 0 ? d / len : engine::Vec2{0, 0};
    // Only the proportions of n are used and the signs come from the caller, so a dash keeps its
    // heading after passing the opponent. With n (-0.6, 0.8), both directions 1, speed 100 and dt
    // 0.02, the step is (1.2, 1.6).
    owner->physicHandler->move({std::abs(n.x) * static_cast<float>(dashDir) * speed * dt,
                                std::abs(n.y) * static_cast<float>(dashDirY) * speed * dt},
                               true, false);
}

float CameraCentreX(const BaseCharacter* owner) {
    if (engine::Camera* c = engine::Camera::main()) return c->transform()->position().x;
    BaseCharacter* op = Opponent(owner);
    if (owner && op) return (owner->transform()->position().x + op->transform()->position().x) / 2;
    return owner ? owner->transform()->position().x : 0.0f;
}

void TeleportToEnemy(BaseCharacter* owner, float& enemyOffset, const TeleportRule& rule) {
    BaseCharacter* op = Opponent(owner);
    if (!owner || !op) return;
    // enemyOffset is the caller's variable, so the change lasts: starting from 40, successive
    // calls use -40, 40, -40.
    if (rule.flipSign) enemyOffset = -enemyOffset;
    engine::Vec3 o = op->transform()->position();
    bool centreRight = CameraCentreX(owner) > o.x;
    // The inequality acts as an exclusive or. With the opponent at 100, offset 40 and the camera
    // centre at 130, the owner lands at 140, or at 60 with farSide.
    float x = centreRight != rule.farSide ? o.x + enemyOffset : o.x - enemyOffset;
    if (rule.clamp) {
        MapInfo* map = nullptr;
        if (IBattleCamera* cam = Cam()) map = cam->CurrentMapInfo();
        // The camera's map comes first; the search by tag is only the fallback, and with neither x
        // stays unclamped.
        if (!map)
            if (engine::GameObject* go = engine::GameObject::FindWithTag("MAP"))
                map = go->GetComponent<MapInfo>();
        if (map) {
            if (x <= map->left) x = map->left + 5;
            if (x >= map->right) x = map->right - 5;
        }
    }
    owner->transform()->SetPosition({x, o.y, o.z});
    // Must follow the move, because the owner may now stand on the opponent's other side.
    owner->UpdateFacingEnemy();
}

void ShowQuestionMark(BaseCharacter* owner, const TemplateRef& tmpl) {
    BaseCharacter* op = Opponent(owner);
    if (!owner || !op || !owner->effectSpam || !tmpl) return;
    if (engine::Transform* mark = owner->effectSpam->SpawnTemplate(tmpl)) {
        engine::Vec3 o = op->transform()->position();
        mark->SetPosition({o.x, o.y + 55, 0});
    }
}

void AimAlongFacing(const BaseCharacter* owner, engine::Transform* object) {
    if (!owner || !object) return;
    // The body root's own turn, without its mirroring: its right axis always points rightward.
    engine::Transform* root =
        owner->transform()->childCount() > 0 ? owner->transform()->GetChild(0) : nullptr;
    float angle = root ? root->rotation() : 0.0f;
    // A left-facing owner adds half a turn: a root at 10 degrees gives 190. Without a root the
    // object gets exactly 0 or 180.
    object->SetRotation(owner->isFacingRight ? angle : angle + 180.0f);
}

}  // namespace SkillToolkit
}  // namespace obol
