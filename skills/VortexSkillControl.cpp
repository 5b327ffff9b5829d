/*
 * Drives the ultimate along two paths that StartSkill sets going. The toolkit's sequencer walks
 * AnimPlayList and reports back through hooks, which focus the camera on the owner as step 0
 * begins and return the owner to idle at the end, while a separate routine waits and fires the
 * pooled beam. Update runs beside both: it tests for an abort first, then counts down to the
 * camera release. They share originalHP, recorded at the start for the abort test, and the flags
 * stopFacing and cameraReset, which switch parts of Update off.
 */
#include "skills/VortexSkillControl.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "game/audio/AudioHandle.h"
#include "skills/PoolingList.h"
#include "skills/UltimateBeam.h"

namespace obol {

OBOL_REGISTER_COMPONENT(vortexSkillControl)

void vortexSkillControl::DescribeFields(engine::ComponentType<vortexSkillControl>& t) {
    DescribeSkillFields(t);
    // Tuning values are listed here; the state of a run (stopFacing, cameraReset, originalHP) is
    // not.
    t.Field("AnimPlayList", &vortexSkillControl::AnimPlayList)
        .Field("pauseTime", &vortexSkillControl::pauseTime)
        .Field("canTeleport", &vortexSkillControl::canTeleport)
        .Field("pauseThroughOutly", &vortexSkillControl::pauseThroughOutly)
        .Field("resetCameraTimer", &vortexSkillControl::resetCameraTimer)
        .Field("zoomingInDuration", &vortexSkillControl::zoomingInDuration)
        .Field("EnemyOffset", &vortexSkillControl::EnemyOffset)
        .Field("biggerThanOtherVortexs", &vortexSkillControl::biggerThanOtherVortexs)
        .Field("dmgObjCreationTimer", &vortexSkillControl::dmgObjCreationTimer)
        .Field("dmgObjectOffset", &vortexSkillControl::dmgObjectOffset)
        .Field("questionMarkFx", &vortexSkillControl::questionMarkFx);
}

namespace tk = SkillToolkit;

void vortexSkillControl::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    BaseCharacter* who = Owner();
    if (!who) return;
    if (who->audioHandle) who->audioHandle->PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
    if (pauseTime) tk::Freeze(tk::Opponent(who));
    originalHP = static_cast<float>(who->HP());
    tk::SequenceHooks hooks;
    hooks.onBegin = [this](int id) { OnAnimBegin(id); };
    hooks.onComplete = [this](int id) { OnAnimComplete(id); };
    hooks.noticeAfterEachStep = true;
    hooks.tail = [this] {
        if (BaseCharacter* o = Owner()) {
            o->ChangeState(o->idleState);
            tk::SetAnimatorSpeed(o, 1);
        }
        AboutToBeDestroyed();
        engine::GameObject::Destroy(gameObject());
    };
    // The hooks and originalHP must be ready before this line, since an undelayed step 0 begins
    // inside the call.
    StartRoutine(tk::CRUpdateSkill(*this, AnimPlayList, std::move(hooks)));
    StartRoutine(CRSpawnVortex());
}

engine::Routine vortexSkillControl::CRSpawnVortex() {
    co_await engine::WaitForSeconds(dmgObjCreationTimer);
    SpawnProjectile();
}

void vortexSkillControl::SpawnProjectile() {
    BaseCharacter* who = Owner();
    if (!who) return;
    if (who->audioHandle) who->audioHandle->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    auto* pool = dynamic_cast<PoolingList*>(who->pool.get());
    engine::GameObject* beamGo = pool ? pool->UltimateDmgObject(0) : nullptr;
    if (!beamGo) return;  // the pool has logged it
    beamGo->SetActive(true);
    engine::Transform* t = beamGo->transform();
    t->SetPosition(who->CalculatorSpawnPosition(dmgObjectOffset));
    auto* beam = beamGo->GetComponent<UltimateBeam>();
    // A pooled beam keeps its scale between firings, so the flag limits the enlargement to the
    // first one: an x scale of 2 becomes 3 on all three axes, and a second pass would make it 4.5.
    // The flag is set with the option off too.
    if (beam && !beam->scaled) {
        if (biggerThanOtherVortexs) {
            float s = 1.5f * t->localScale().x;
            t->SetLocalScale({s, s, s});
        }
        beam->scaled = true;
    }
    // Turned before its start, because a beam with aimAtTarget turns itself toward the opponent
    // there and this call would undo that.
    tk::AimAlongFacing(who, t);
    if (auto* skill = beamGo->GetComponent<BaseSkill>()) skill->StartSkill(who);
}

void vortexSkillControl::OnAnimBegin(int id) {
    if (id != 0) return;
    BaseCharacter* who = Owner();
    if (!who) return;
    tk::FrameBySide(who, tk::Framing::Owner);
    IBattleCamera* cam = IBattleCamera::Current();
    if (cam) cam->Shake(2.5f, 1.25f);
    // Rewrites the members, so a second pass would shorten them again. It comes before the slow
    // motion, which reads zoomingInDuration; the defaults 1 and 1.45 become 0.5 and 0.3625.
    if (engine::Application::targetFrameRate != 60) {
        resetCameraTimer /= 2;
        zoomingInDuration /= 4;
    }
    if (cam) cam->StartSlowMotionFX(zoomingInDuration, who, true, 0);
    tk::SetBodyCollider(who, true);
    who->UpdateFacingEnemy();
    stopFacing = true;
}

void vortexSkillControl::OnAnimComplete(int id) {
    // With canTeleport the end of step 0 is passed over, as step 1 is the finish; the end of step
    // 1 counts either way.
    if (!(id == 1 || (id == 0 && !canTeleport))) return;
    BaseCharacter* who = Owner();
    tk::SetBodyCollider(who, true);
    tk::SetAnimatorSpeed(who, 1);
    if (who) who->ChangeState(who->idleState);
    if (IBattleCamera* cam = IBattleCamera::Current()) {
        cam->DeactiveFx();
        cam->ResetShow();
    }
}

void vortexSkillControl::Update() {
    BaseCharacter* who = Owner();
    if (tk::ShouldAbort(who, originalHP)) {
        tk::Abort(*this, [this] { AboutToBeDestroyed(); });
        return;
    }
    if (!stopFacing) who->UpdateFacingEnemy();
    if (resetCameraTimer > 0) resetCameraTimer -= engine::Time::deltaTime;
    // cameraReset makes this a single event. A timer that starts at 0 triggers it on the first
    // Update that does not abort.
    if (resetCameraTimer <= 0 && !cameraReset) {
        IBattleCamera* cam = IBattleCamera::Current();
        if (cam) cam->DeactiveFx();
        if (canTeleport) {
            TeleportToEnemy();
            tk::ShowQuestionMark(who, questionMarkFx);
            Invoke(&vortexSkillControl::AllowEnemyToMove, 0.5f);
        } else {
            AllowEnemyToMove();
        }
        if (cam) cam->ResetShow();
        cameraReset = true;
    }
}

void vortexSkillControl::TeleportToEnemy() {
    tk::TeleportToEnemy(Owner(), EnemyOffset, kTeleport);
}

void vortexSkillControl::AllowEnemyToMove() {
    tk::ReleaseOptions options;
    options.variant = tk::GuardVariant::A;
    options.pauseThroughOutly = pauseThroughOutly;
    tk::ReleaseOpponent(Owner(), tk::Opponent(Owner()), options);
}

void vortexSkillControl::AboutToBeDestroyed() {
    tk::AboutToBeDestroyed(*this, {});
}

void vortexSkillControl::OnDestroy() {
    // Covers runs that end before OnAnimComplete or the tail has set the speed back.
    tk::SetAnimatorSpeed(Owner(), 1);
}

}  // namespace obol
