/*
 * Runs a list of timed area hits for an ultimate. StartSkill stores the owner, both hits and an
 * optional target to follow; from then on Update moves the area, advances the clock, calls
 * CheckHit for each time that has come and last looks whether the owner is still in the ultimate
 * state. CheckHit sorts what the box touches into blasts, beams and fighters, and Hit deals the
 * damage with camera shake and effect. Awake must come first, since it sizes the flags that Update
 * goes by.
 */
#include "skills/DelayMultiHitSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/hit/HitboxArea.h"
#include "fighters/states/ReloadStateParam.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DelayMultiHitSkill)

void DelayMultiHitSkill::DescribeFields(engine::ComponentType<DelayMultiHitSkill>& t) {
    DescribeSkillFields(t);
    t.Field("HitCheckTime", &DelayMultiHitSkill::HitCheckTime)
        .Field("PlaybackSpeed", &DelayMultiHitSkill::PlaybackSpeed)
        .Field("BigHitAtLast", &DelayMultiHitSkill::BigHitAtLast)
        .Field("HitOtherBlast", &DelayMultiHitSkill::HitOtherBlast)
        .Field("AutoDestroyIfEnemyDie", &DelayMultiHitSkill::AutoDestroyIfEnemyDie)
        .Field("followOpponent", &DelayMultiHitSkill::followOpponent);
}

void DelayMultiHitSkill::Awake() {
    hitCollider = gameObject()->GetComponent<engine::Collider2D>();
    hitChecked.assign(HitCheckTime.size(), false);
    if (PlaybackSpeed != 1 && !gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).empty())
        engine::Log::Warning(
            "[DelayMultiHitSkill] {}: particle systems play at one speed; PlaybackSpeed {} is left out",
            name(), PlaybackSpeed);
}

void DelayMultiHitSkill::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    hitData = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_1);
    if ((!hitData || !hitNormal) && !mLoggedNoHit) {
        mLoggedNoHit = true;
        engine::Log::Warning(
            "[DelayMultiHitSkill] {}: the owner {} lacks ULTIMATE_MOVE_0 or _1; those checks hit nobody",
            name(), newOwner ? newOwner->name() : std::string("(none)"));
    }
    BaseCharacter* op = newOwner ? newOwner->Opponent() : nullptr;
    if (followOpponent && op) FollowHitTarget(op->transform());
}

void DelayMultiHitSkill::FollowHitTarget(engine::Transform* target) {
    followTarget = target;
    if (!target) return;
    // An area at x = 5 with its target at x = 3 keeps an offset of 2, so it stands at 8 once the
    // target reaches 6. Depth is left out; Update keeps the area's own z.
    followOffset = transform()->position() - target->position();
    followOffset.z = 0;
}

void DelayMultiHitSkill::Update() {
    if (engine::Transform* target = followTarget.get()) {
        engine::Vec3 at = target->position() + followOffset;
        at.z = transform()->position().z;
        transform()->SetPosition(at);
    }
    BaseCharacter* who = Owner();
    // Without an owner the clock stands still, so no check comes due.
    if (!who) return;
    currentTime += engine::Time::deltaTime;
    for (size_t i = 0; i < HitCheckTime.size() && i < hitChecked.size(); ++i) {
        if (hitChecked[i] || currentTime < HitCheckTime[i]) continue;
        // Set before the check so that no entry runs twice. A long frame can run several: with
        // times 0.2 and 0.4, a step from 0.1 to 0.5 runs both, in list order.
        hitChecked[i] = true;
        CheckHit(static_cast<int>(i));
    }
    // Tested after the checks, so one that falls due in the frame the ultimate ends still runs.
    if (who->stateID() != StateID::UltimateSkillStateID) {
        StopAllRoutines();
        engine::GameObject::Destroy(gameObject());
    }
}

void DelayMultiHitSkill::CheckHit(int id) {
    engine::Collider2D* box = hitCollider.get();
    if (!box) return;
    engine::Bounds b = box->bounds();
    // With no direction and distance 0 the cast is an overlap test at the box's present place.
    engine::Physics2D::BoxCastAll(engine::Vec2(b.center), engine::Vec2(b.size()),
                                  box->transform()->rotation(), {0, 0}, 0, targetMask, mHits);
    // Results come in the cast's order: blasts are cleared as they come, but the hurt boxes wait
    // for the end of the list, since a beam anywhere in the box makes the check hit nobody.
    mVictims.clear();
    for (const engine::RaycastHit2D& result : mHits) {
        engine::Collider2D* other = result.collider;
        if (!other || other->transform() == transform()) continue;
        engine::GameObject* go = other->gameObject();
        if (HitOtherBlast) {
            if (go->tag() == "KI_BLAST") {
                if (auto* skill = go->GetComponent<BaseSkill>()) skill->GetDestroy();
                continue;
            }
            if (go->tag() == "KI_BEAM" && go->GetComponent<BaseSkill>()) {
                BaseCharacter* who = Owner();
                if (who && who->currentState && who->stateID() == StateID::UltimateSkillStateID) {
                    SuperSkillReloadParam notice(skillId, true, false, false);
                    who->currentState->ReloadState(&notice);
                }
                // Victims gathered so far are dropped and nobody is hit, but blasts cleared
                // earlier in the loop stay cleared.
                return;
            }
        }
        auto* area = go->GetComponent<HitboxArea>();
        if (BaseCharacter* victim = area ? area->parent.get() : nullptr)
            mVictims.emplace_back(victim, result.point);
    }
    // With four times only id 3 is big. The cast to int comes before the subtraction, so an empty
    // list gives -1 and no unsigned wrap.
    bool big = BigHitAtLast && id == static_cast<int>(HitCheckTime.size()) - 1;
    for (auto& [ref, point] : mVictims) {
        BaseCharacter* victim = ref.get();
        // An earlier hit in this loop may have removed the victim, hence the fresh look through
        // the Ref.
        if (!victim) continue;
        Hit(victim, point, big);
        if (AutoDestroyIfEnemyDie && victim->isDead()) engine::GameObject::Destroy(gameObject());
    }
}

void DelayMultiHitSkill::Hit(BaseCharacter* victim, engine::Vec2 point, bool big) {
    const HitData* hit = big ? hitData : hitNormal;
    // A level without the chosen hit ends the call here, before damage, shake and effect.
    if (!hit) return;
    victim->OnGetHit(*hit, {point.x, point.y, 0});
    if (IBattleCamera* cam = IBattleCamera::Current()) {
        if (big)
            cam->Shake(1.5f, 0.5f);
        else
            cam->Shake(1.0f, 0.3f);
    }
    BaseCharacter* who = Owner();
    BaseCharacter* op = who ? who->Opponent() : nullptr;
    if (!hit->hitFx || !who || !who->effectSpam || !op) return;
    if (engine::Transform* fx = who->effectSpam->SpawnTemplate(hit->hitFx)) {
        fx->SetPosition(op->transform()->position());
        // A hit effect only switches itself off; this copy belongs to no pool.
        engine::GameObject::Destroy(fx->gameObject(), kHitFxLifeTime);
    }
}

}  // namespace obol
