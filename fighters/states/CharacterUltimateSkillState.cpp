/*
 * Runs an ultimate from its KI payment to its cleanup, spawning effects and projectiles as one
 * clock passes their creation times. Spawned projectiles carry the SkillObject that drives the
 * attack, and notices come back through ReloadState, matched by SkillId. Once a hit is reported
 * the clock no longer ends the state, so a later notice or an outside change must. Delayed work
 * checks mRun, because this state object is reused for each ultimate. ExitState releases the
 * effects kept in the two lists.
 */
#include "fighters/states/CharacterUltimateSkillState.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleHooks.h"
#include "fighters/IBattleCamera.h"
#include "fighters/SkillObject.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/effects/SkeletonBoneFollow.h"
#include "framework/Utility.h"
#include "framework/Hook.h"

namespace obol {

using UltType = UltimateMoveData::UltimateSKillType;

void CharacterUltimateSkillState::LoadData() {
    stateData = Level().ultimateMoveData;
    isSpawnProjectile.assign(stateData.projectiles.size(), false);
}

bool CharacterUltimateSkillState::CanEnterState() {
    StateID op = OpponentStateID();
    // An opponent who is in an ultimate or reeling from a hit blocks the entry, however much KI is
    // available.
    if (op == StateID::UltimateSkillStateID || op == StateID::HitNormalStateID ||
        op == StateID::HitHardStateID)
        return false;
    return _parent->KI() >= stateData.kiCost;
}

bool CharacterUltimateSkillState::InThisRun(uint64_t run) const {
    // Checking currentState alone would let a delayed call from an earlier ultimate act on a newer
    // one; the run number tells them apart.
    return run == mRun && _parent->currentState == this;
}

void CharacterUltimateSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    ++mRun;
    // A fresh id for each entry lets ReloadState drop late notices from a previous ultimate's
    // skill.
    SkillId = engine::Random::Range(INT_MIN, INT_MAX);
    f.ForceFacingEnemy();
    // An assisting fighter pays nothing, and the max keeps KI from going below 0 if the state is
    // entered without the cost check.
    if (!f.IsAssist()) f.SetKI(std::max(0.0f, f.KI() - stateData.kiCost));
    Play(stateData.SkillAnimation, false);
    engine::Vec2 op = f.GetOpDirection();
    atkDirection = {op.x, op.y, 0};
    _runStateTime = 0;
    spawnPrepareFxIndex = spawnAuraFxIndex = 0;
    // SpawnEffects indexes these flags by list position, so each must be as long as its effect
    // list and start out false.
    mPrepareSpawned.assign(stateData.prepareFx.size(), false);
    mAuraSpawned.assign(stateData.auraFx.size(), false);
    isSpawnProjectile.assign(stateData.projectiles.size(), false);
    hitUltimateSkill = false;
    superSkill.Reset();

    if (stateData.SkillType == UltType::Nimbus && !stateData.projectiles.empty()) {
        float delay = stateData.prepareFx.empty() ? 0.0f : stateData.prepareFx[0].timeCreate;
        // Marks the first projectile as handled so that ExcuseState does not spawn it a second
        // time; the routine below makes it instead.
        isSpawnProjectile[0] = true;
        uint64_t run = mRun;
        f.StartRoutine(Corvid::Utility::CRDelayFunction(delay, [this, run, delay] {
            if (!InThisRun(run)) return;
            // The object appears with the first prepare effect but starts at its own time: with
            // times 0.5 and 1.2 it is spawned at 0.5 and started 0.7 s later.
            SpawnProjectile(0, stateData.projectiles[0].timeCreate - delay);
        }));
    }
    if (Corvid::CallHook(BaseCharacter::TutorialRunning)) Corvid::CallHook(BattleHooks::TutorialPlaySuperKI);
    if (IBattleCamera* cam = Camera()) cam->StartBlackFX();
}

void CharacterUltimateSkillState::SpawnEffects(const std::vector<ParticleEffect>& list,
                                               std::vector<bool>& spawned,
                                               std::vector<engine::Ref<engine::Transform>>& kept,
                                               int& counter, bool prepare) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The comparison is strict, so an effect timed at 0 is skipped while the clock is still 0
        // and appears on the next call.
        if (spawned[i] || !(_runStateTime > list[i].timeCreate)) continue;
        // Flagged before the spawn, so a template that yields nothing is not retried every frame.
        spawned[i] = true;
        ++counter;
        engine::Transform* fx =
            _parent->effectSpam ? _parent->effectSpam->SpawnTemplate(list[i].template_) : nullptr;
        if (!fx) continue;
        fx->SetPosition(_parent->CalculatorSpawnPosition(list[i].offset));
        SetRight(fx, {atkDirection.x, atkDirection.y});
        // Only effects that do not destroy themselves are remembered, since this state has to
        // despawn those.
        if (!list[i].isAutoDestroy) kept.emplace_back(fx);
        if (prepare)
            if (auto* follow = fx->gameObject()->GetComponent<SkeletonBoneFollow>()) follow->Init(_parent);
    }
}

void CharacterUltimateSkillState::SpawnProjectile(size_t index, float startDelay) {
    BaseCharacter& f = *_parent;
    const Projectile& entry = stateData.projectiles[index];
    BaseCharacter* op = Opponent();
    engine::Vec3 own = f.transform()->position();
    engine::Vec3 other = op ? op->transform()->position() : own;
    engine::Vec2 dir = Normalized({other.x - own.x, other.y - own.y});
    engine::Transform* obj = f.effectSpam ? f.effectSpam->SpawnTemplate(entry.template_) : nullptr;
    if (!obj) {
        engine::Log::Warning(
            "[CharacterUltimateSkillState] {}: projectile {} of the ultimate could not be made", f.name(),
            index);
        return;
    }
    if (stateData.SkillType == UltType::Trap)
        obj->SetPosition(
            {other.x + entry.offset.x * atkDirection.x, entry.offset.y, other.z + entry.offset.z});
    else
        obj->SetPosition(f.CalculatorSpawnPosition(entry.offset));
    SetRight(obj, dir);
    SkillObject* skill = obj->gameObject()->GetComponent<SkillObject>();
    // Replaced by each projectile, so the push in ExcuseState reaches only the latest one, or none
    // if that object has no SkillObject.
    superSkill = skill;
    if (!entry.isAutoDestroy) auraFxSpawn.emplace_back(obj);
    // The preparation effects end when the projectile appears; if none could be made, the early
    // return above leaves them to ExitState.
    if (f.effectSpam) f.effectSpam->DespawnTemplates(prepareFxSpawn);
    prepareFxSpawn.clear();
    if (!skill) return;
    if (startDelay == 0) {
        skill->StartSkill(&f);
        return;
    }
    // The copy itself starts after the delay, if it still exists (a delay below 0: next frame).
    skill->ForceOwner(&f);
    // The routine may outlive the projectile, so it holds a Ref and looks the object up again
    // before starting it.
    engine::Ref<SkillObject> copy = skill;
    BaseCharacter* owner = &f;
    f.StartRoutine(Corvid::Utility::CRDelayFunction(startDelay, [copy, owner] {
        if (SkillObject* s = copy.get()) s->StartSkill(owner);
    }));
}

void CharacterUltimateSkillState::ExcuseState() {
    SpawnEffects(stateData.prepareFx, mPrepareSpawned, prepareFxSpawn, spawnPrepareFxIndex, true);
    SpawnEffects(stateData.auraFx, mAuraSpawned, auraFxSpawn, spawnAuraFxIndex, false);
    for (size_t i = 0; i < stateData.projectiles.size(); ++i) {
        if (isSpawnProjectile[i] || !(_runStateTime > stateData.projectiles[i].timeCreate)) continue;
        // Set before the spawn because starting the skill can change the fighter's state from
        // within this call.
        isSpawnProjectile[i] = true;
        SpawnProjectile(i, 0);
        // The controller may have ended the state from inside its start.
        if (_parent->currentState != this) return;
    }
    if (hitUltimateSkill && Input().screenTab)
        if (SkillObject* s = superSkill.get()) s->OwnerPushSpeed(stateData.pushSpeed);
    _runStateTime += Dt();
}

void CharacterUltimateSkillState::ReloadState(const ReloadStateParam* reloadData) {
    auto* p = dynamic_cast<const SuperSkillReloadParam*>(reloadData);
    // Plain reloads and notices carrying another id are ignored, so a blocked or repeated hit does
    // not restart the ultimate.
    if (!p || p->skillId != SkillId) return;
    BaseCharacter& f = *_parent;
    // The flags are tested in order and one branch runs: a lost clash outranks the end of the
    // skill, which outranks a hit report.
    if (p->isLosehitFight) {
        if (const HitData* lose = f.GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE))
            f.OnGetHit(*lose, {0, 0, 0});
        else
            engine::Log::Warning("[CharacterUltimateSkillState] {}: level has no ULTIMATE_MOVE_LOSE hit",
                                 f.name());
    } else if (p->isEndSkill) {
        f.ChangeState(f.idleState);
    } else if (p->isHitSuperSkill) {
        hitUltimateSkill = true;
    }
}

void CharacterUltimateSkillState::CheckNextState() {
    if (!hitUltimateSkill && _runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState);
}

void CharacterUltimateSkillState::ExitState() {
    BaseCharacter& f = *_parent;
    SetPlaySpeed(1);
    if (f.effectSpam) {
        // Despawning comes before the clears because the lists hold the references needed to find
        // the effects.
        f.effectSpam->DespawnTemplates(auraFxSpawn);
        f.effectSpam->DespawnTemplates(prepareFxSpawn);
    }
    auraFxSpawn.clear();
    prepareFxSpawn.clear();
    // Restores the body collider for a living fighter however the ultimate ended; a dead one keeps
    // its collider as it is.
    if (!f.isDead() && f.bodyCollider) f.bodyCollider->SetEnabled(true);
}

}  // namespace obol
