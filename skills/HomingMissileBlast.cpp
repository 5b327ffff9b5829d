/*
 * Flies a blast along its own right axis, steers it in timed phases and turns what it touches into
 * hits. StartSkill picks the hits, aims at the opponent and arms a time limit; Update then sets
 * the speed, lets the blast wait, fly straight or home, and calls CheckHit where box casts apply.
 * Cast hits end in HitHurtBox, or in RepeatedHit for one homing type, while collider contacts
 * enter through OnContact and start the CRMultiHit series. The flags hitSth and noLongerHasHit tie
 * these together: they choose the speed and shut off further hits.
 */
#include "skills/HomingMissileBlast.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/hit/HitboxArea.h"
#include "game/audio/AudioHandle.h"
#include "game/stage/MapInfo.h"
#include "skills/PellumShot.h"
#include "skills/PoolingList.h"

namespace obol {

OBOL_REGISTER_COMPONENT(HomingMissileBlast)

void HomingMissileBlast::DescribeFields(engine::ComponentType<HomingMissileBlast>& t) {
    DescribeSkillFields(t);
    t.Field("moveSpeed", &HomingMissileBlast::moveSpeed)
        .Field("lifeTime", &HomingMissileBlast::lifeTime)
        .Field("RandomAngle", &HomingMissileBlast::RandomAngle)
        .Field("RotationSpeed", &HomingMissileBlast::RotationSpeed)
        .Field("useCollider", &HomingMissileBlast::useCollider)
        .Field("hitTime", &HomingMissileBlast::hitTime)
        .Field("isUltimateMove", &HomingMissileBlast::isUltimateMove)
        .Field("isNimbusBall", &HomingMissileBlast::isNimbusBall)
        .Field("homingTimer", &HomingMissileBlast::homingTimer)
        .Field("homeAtTarget", &HomingMissileBlast::homeAtTarget)
        .Field("hasChild", &HomingMissileBlast::hasChild)
        .Ref("nimbusCollisionChild", &HomingMissileBlast::nimbusCollisionChild)
        .Field("offHomingTimer", &HomingMissileBlast::offHomingTimer)
        .Field("homingType", &HomingMissileBlast::homingType)
        .Field("hitFx", &HomingMissileBlast::hitFx)
        .Field("cannotBeDestroyed", &HomingMissileBlast::cannotBeDestroyed)
        .Field("dieWhenOutOfHit", &HomingMissileBlast::dieWhenOutOfHit)
        .Field("immobile", &HomingMissileBlast::immobile)
        .Field("immobileTimer", &HomingMissileBlast::immobileTimer)
        .Field("isPelLumShot", &HomingMissileBlast::isPelLumShot)
        .Field("canStun", &HomingMissileBlast::canStun)
        // Pooled blasts are armed by whoever fires them; a copy an ultimate makes from its
        // template (a giant ball) comes armed.
        .Field("initDone", &HomingMissileBlast::initDone);
}

void HomingMissileBlast::Awake() {
    hitCollider = gameObject()->GetComponent<engine::Collider2D>();
    curMoveSpeed = moveSpeed;
    caster = owner;
    if (!isNimbusBall) return;
    if (engine::GameObject* map = engine::GameObject::FindWithTag("MAP"))
        mapInfo = map->GetComponent<MapInfo>();
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        sphereColl = circle;
        // The radius is stored before it is set to 0; WaitInPlace later grows the circle back
        // towards it.
        originalColliderSize = circle->radius();
        circle->SetRadius(0);
    }
    orgnHitTime = hitTime;
    orgnImmobileTimer = immobileTimer;
    orgnOffHomingTimer = offHomingTimer;
    colliderExpandingTime = offHomingTimer - 0.05f;
}

void HomingMissileBlast::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    // A restart of a blast still in flight begins a new 4 s, not the rest of the old one.
    if (mAutoDisable != 0) StopRoutine(mAutoDisable);
    mAutoDisable = 0;
    // The time limit is armed only on an active object; otherwise the id stays 0 and there is
    // nothing to stop on the next start.
    if (gameObject()->activeInHierarchy()) mAutoDisable = StartRoutine(CRAutoDisable());
    // Plain blasts use the normal hit; ultimate ones use ULTIMATE_MOVE_0, or ULTIMATE_MOVE_2 when
    // isPelLumShot is set. A lookup may give null, which HitToDeal covers for hitData.
    if (!isUltimateMove) {
        hitData = OwnerHit(HitDataIndexName::NORMAL_MOVE);
    } else {
        hitHard = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_1);
        hitData =
            OwnerHit(isPelLumShot ? HitDataIndexName::ULTIMATE_MOVE_2 : HitDataIndexName::ULTIMATE_MOVE_0);
    }
    // A moveSpeed of 20 gives 2 for the slow crawl while a hit series runs and 20 for the flight
    // after it.
    oneTenthMoveSpeed = moveSpeed / 10;
    originalSpeed = moveSpeed;
    // An unarmed blast gets its hits and speeds but is switched off before it is aimed, so
    // initDone has to be set before the start.
    if (!initDone) {
        gameObject()->SetActive(false);
        return;
    }
    BaseCharacter* who = Owner();
    BaseCharacter* op = who ? who->Opponent() : nullptr;
    engine::Vec2 d{1, 0};
    if (who && op) {
        engine::Vec2 delta =
            engine::Vec2(op->transform()->position()) - engine::Vec2(who->transform()->position());
        // Two fighters on the same spot give a zero vector, which normalize would turn into NaN; d
        // then stays pointing right.
        if (glm::length(delta) > 0) d = glm::normalize(delta);
    }
    float r = engine::Random::Range(-RandomAngle, RandomAngle);
    // The up axis is the flight direction turned by r + 90, so the right axis is d turned by r.
    float up = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + r + RotationOffset;
    // The offset cancels out: with the opponent straight above and r = 5 the rotation becomes 90 +
    // 5 = 95 degrees.
    transform()->SetRotation(up - RotationOffset);
    moveDirection = who ? who->GetOpDirection() : engine::Vec2{0, 0};
}

void HomingMissileBlast::GetDestroy() {
    gameObject()->SetActive(false);
}

engine::Routine HomingMissileBlast::CRAutoDisable() {
    co_await engine::WaitForSeconds(kAutoDisableTime);
    mAutoDisable = 0;
    gameObject()->SetActive(false);
}

void HomingMissileBlast::Update() {
    if (!initDone) return;
    BaseCharacter* who = Owner();
    if (!who) {
        gameObject()->SetActive(false);
        return;
    }
    if (who->stateID() == StateID::NullStateID) {
        moveSpeed = 0;
        return;
    }
    // Three speeds: full before contact, a tenth while the series runs, the stored original once
    // the hits are used up. With 20 that is 20, 2, 20. Since this is set anew each frame, a
    // moveSpeed written elsewhere holds only until the next Update.
    if (!hitSth)
        moveSpeed = curMoveSpeed;
    else
        moveSpeed = noLongerHasHit ? originalSpeed : oneTenthMoveSpeed;
    float dt = engine::Time::deltaTime;
    if (immobile) {
        WaitInPlace(dt);
        return;
    }
    if (!homeAtTarget) {
        Fly(dt);
        if (!(isNimbusBall && useCollider)) CheckHit();
        // Counts down the straight flight before homing: from 0.05 with steps of 0.02 it falls to
        // 0.03, 0.01, -0.01, and homing begins with the next frame. A timer that starts at 0 never
        // turns homing on.
        if (homingTimer > 0) {
            homingTimer -= dt;
            if (homingTimer < 0) homeAtTarget = true;
        }
        return;
    }
    if (offHomingTimer > 0) {
        offHomingTimer -= dt;
        if (offHomingTimer < 0) homeAtTarget = false;
    }
    // A nimbus ball heads for the spot stored when its wait ended; others follow the opponent's
    // body as it moves. With no body the target is the blast's own position, so the length is 0
    // and it flies on without turning.
    engine::Vec2 target = enemyLastKnownLocation;
    if (!isNimbusBall) {
        BaseCharacter* op = who->Opponent();
        engine::CapsuleCollider2D* body = op ? op->bodyCollider.get() : nullptr;
        target = body ? engine::Vec2(body->bounds().center) : engine::Vec2(transform()->position());
    }
    engine::Vec2 toTarget = target - engine::Vec2(transform()->position());
    if (homeAtTarget && glm::length(toTarget) > 0) {
        float desired = std::atan2(toTarget.y, toTarget.x) * engine::Mathf::Rad2Deg;
        float current = transform()->rotation();
        // Turns by a share of the remaining angle: with RotationSpeed 5 and dt 0.02 the share is
        // 0.1, so a gap of 90 degrees closes by 9. The clamp stops a long frame from overshooting;
        // DeltaAngle takes the short way round, from 350 to 10 by +20.
        float t = std::clamp(dt * RotationSpeed, 0.0f, 1.0f);
        transform()->SetRotation(current + engine::Mathf::DeltaAngle(current, desired) * t);
    }
    Fly(dt);
    if (!useCollider && !isNimbusBall) CheckHit();
}

void HomingMissileBlast::Fly(float dt) {
    engine::Vec3 right = transform()->right();
    float len = glm::length(right);
    if (len > 0) right /= len;
    transform()->SetPosition(transform()->position() + right * (moveSpeed * dt));
}

void HomingMissileBlast::WaitInPlace(float dt) {
    immobileTimer -= dt;
    // Closes a share of dt * 10 of the gap each frame: with dt 0.02 and a full radius of 1 it goes
    // 0, 0.2, 0.36. Growth slows as the circle nears its full size.
    if (isNimbusBall && sphereColl)
        sphereColl->SetRadius(engine::Mathf::Lerp(sphereColl->radius(), originalColliderSize, dt * 10));
    BaseCharacter* who = Owner();
    // Off for every frame of the wait and on again in the call where the timer runs out.
    if (who && who->bodyCollider) who->bodyCollider->SetEnabled(false);
    if (immobileTimer > 0) return;
    immobile = false;
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    if (who && who->bodyCollider) who->bodyCollider->SetEnabled(true);
    BaseCharacter* op = who ? who->Opponent() : nullptr;
    if (op && op->bodyCollider) enemyLastKnownLocation = engine::Vec2(op->bodyCollider->bounds().center);
}

// Puts a nimbus ball back into its waiting phase with zero radius and fresh hit state, so hitSth
// no longer blocks OnContact.
void HomingMissileBlast::ReloadNimbus() {
    noLongerHasHit = false;
    if (sphereColl) sphereColl->SetRadius(0);
    currrentHitTime = 0;
    hitSth = false;
    immobile = true;
    homeAtTarget = true;
    hitTime = orgnHitTime;
    moveSpeed = originalSpeed;
    offHomingTimer = orgnOffHomingTimer;
}

const HitData& HomingMissileBlast::HitToDeal() {
    static const HitData kNoHit;
    if (hitData) return *hitData;
    if (!mLoggedNoHit) {
        mLoggedNoHit = true;
        BaseCharacter* who = Owner();
        engine::Log::Warning(
            "[HomingMissileBlast] {}: the owner {} has no hit data for this blast; it hits without "
            "damage",
            name(), who ? who->name() : std::string("(none)"));
    }
    return kNoHit;
}

void HomingMissileBlast::CheckHit() {
    if (noLongerHasHit || isNimbusBall) return;
    engine::Collider2D* box = hitCollider.get();
    if (!box) return;
    engine::Bounds b = box->bounds();
    std::vector<engine::RaycastHit2D>& results = mHits;
    // The mask holds the blast's own layer too, so its own collider and its owner's blasts can
    // turn up and are skipped below.
    engine::Physics2D::BoxCastAll(engine::Vec2(b.center), engine::Vec2(b.size()), box->transform()->rotation(),
                                  {0, 0}, 0, targetMask, results);
    auto* pool = Owner() ? dynamic_cast<PoolingList*>(Owner()->pool.get()) : nullptr;
    for (const engine::RaycastHit2D& hit : results) {
        engine::Collider2D* other = hit.collider;
        if (!other || other->transform() == transform()) continue;
        if (other->gameObject()->tag() == "KI_BLAST") {
            auto* skill = other->gameObject()->GetComponent<BaseSkill>();
            if (skill && skill->Owner() == Owner())
                continue;  // a fighter's own blasts pass through each other
            // An indestructible ultimate blast lets the other one be; if the other is
            // indestructible, this blast passes it. In the remaining case both vanish.
            if (isUltimateMove && indestructible) {
                // Not cleared; a blast has no hurt box, so nothing else happens either.
            } else if (skill && skill->indestructible) {
                continue;
            } else {
                // The cleared skill's own clean-up runs (a pooled blast goes home, others destroy).
                if (skill)
                    skill->GetDestroy();
                else
                    other->gameObject()->SetActive(false);
                engine::Vec3 p = transform()->position();
                if (pool) SpawnHitFx(p.x, p.y, p.z, pool->normalSKLHitEffects);
                gameObject()->SetActive(false);
                continue;
            }
        }
        auto* area = other->gameObject()->GetComponent<HitboxArea>();
        if (!area || !area->parent) continue;
        if (homingType == homingMissleType::ombraFireBall)
            RepeatedHit(area->parent.get(), hit.point);
        else
            HitHurtBox(area->parent.get(), hit.point);
    }
}

void HomingMissileBlast::RepeatedHit(BaseCharacter* victim, engine::Vec2 point) {
    homeAtTarget = false;  // steering stops for good
    // A hitTime of 3 gives two hits: each lowers it by 1, and at 1 the series is over. Below 2
    // from the start, nobody is hit.
    if (hitTime < 2) {
        noLongerHasHit = true;
        return;
    }
    currrentHitTime += engine::Time::deltaTime;
    if (currrentHitTime >= kRepeatedHitGap) {
        if (IBattleCamera* cam = IBattleCamera::Current()) cam->Shake(7.5f, 0.2f);
        currrentHitTime = 0;
        hitTime -= 1;
        const HitData& hit = HitToDeal();
        DealUltimateHit(victim, hit, 3, hit.hitSound, point);
    }
    if (hitTime <= 1) noLongerHasHit = true;
}

void HomingMissileBlast::DealUltimateHit(BaseCharacter* victim, const HitData& hit, float shake,
                                         SoundIndex sound, engine::Vec2 fxAt) {
    // The hit comes first and needs nothing else; shake, sound and effect each fall away when the
    // camera, audio or pool is missing.
    victim->OnGetHit(hit, transform()->position());
    if (IBattleCamera* cam = IBattleCamera::Current()) cam->Shake(shake, 1);
    BaseCharacter* who = Owner();
    if (who && who->audioHandle) who->audioHandle->PlaySound(sound);
    if (!hitFx || !who) return;
    if (auto* pool = dynamic_cast<PoolingList*>(who->pool.get()))
        SpawnHitFx(fxAt.x, fxAt.y, 0, pool->ultimateHitEffects);
}

void HomingMissileBlast::OnContact(engine::Collider2D* other, bool entering) {
    if (!other) return;
    BaseCharacter* who = Owner();
    engine::GameObject* go = other->gameObject();
    if (isNimbusBall) {
        auto* skill = go->GetComponent<BaseSkill>();
        // A nimbus ball wipes out destructible skills of other owners on touch, even while it
        // waits, since the tests that block hits come later.
        if (skill && skill->Owner() != who && !skill->indestructible && go->activeSelf()) {
            engine::Vec3 at = go->transform()->position();
            go->SetActive(false);
            const HitData* hit = hitData;
            if (who && who->effectSpam && hit && hit->hitFx)
                if (engine::Transform* fx = who->effectSpam->SpawnTemplate(hit->hitFx)) fx->SetPosition(at);
        }
    }
    // hitSth lets only the first contact start a series; later ones, such as a second hurt box of
    // the same fighter, end here.
    if (noLongerHasHit || immobileTimer > 0 || hitSth) return;
    if (homingType != homingMissleType::ombraFireBall && !useCollider) return;
    auto* area = go->GetComponent<HitboxArea>();
    BaseCharacter* victim = area ? area->parent.get() : nullptr;
    if (!victim || victim == who) return;
    homeAtTarget = false;
    hitSth = true;
    moveSpeed = oneTenthMoveSpeed;
    if (engine::GameObject* child = nimbusCollisionChild.get())
        if (!entering || !useCollider) child->transform()->SetPosition(victim->transform()->position());
    MultiHit(victim, go->transform()->position());
}

void HomingMissileBlast::MultiHit(BaseCharacter* victim, engine::Vec3 hitPosition) {
    (void)hitPosition;
    if (victim) StartRoutine(CRMultiHit(engine::Ref<BaseCharacter>(victim)));
}

// The victim is a Ref held by the routine, because the fighter may go away during the waits;
// dead() asks again before each hit.
engine::Routine HomingMissileBlast::CRMultiHit(engine::Ref<BaseCharacter> victim) {
    moveSpeed = oneTenthMoveSpeed;
    auto dead = [&victim] { return !victim || victim->isDead() || victim->HP() <= 0; };
    for (int i = 0; i < 4; ++i) {
        if (dead()) {
            co_await engine::NextFrame();
            break;
        }
        const HitData& hit = HitToDeal();
        DealUltimateHit(victim.get(), hit, 3, hit.hitSound, engine::Vec2(victim->transform()->position()));
        co_await engine::WaitForSeconds(kMultiHitGap);
    }
    // Asks only whether the victim still exists, so the closing blow also follows a series cut
    // short by death. A full series is thus five blows.
    if (victim) {
        // The closing blow breaks any guard; only its damage comes from the object's own hit.
        HitData final;
        final.dame = HitToDeal().dame;
        final.hitType = HitType::Broken;
        final.moveTime = 0.25f;
        final.stunTime = 2;
        final.pushVector = {700, 200};
        DealUltimateHit(victim.get(), final, 4, HitToDeal().hitSound,
                        engine::Vec2(victim->transform()->position()));
    }
    // From here Update returns to the original speed; hitSth stays set, so further contacts start
    // no new series.
    noLongerHasHit = true;
    if (dieWhenOutOfHit) gameObject()->SetActive(false);
}

void HomingMissileBlast::HitHurtBox(BaseCharacter* victim, engine::Vec2 point) {
    BaseCharacter* who = Owner();
    BaseCharacter* op = who ? who->Opponent() : nullptr;
    const HitData& hit = HitToDeal();
    victim->OnGetHit(hit, transform()->position());
    if (op && op->audioHandle) op->audioHandle->PlaySound(SoundIndex::HIT_1);
    // HP is read after OnGetHit: a dame of 100 with 80 HP left plays no stun.
    if (op && hitFx && canStun && hit.dame < op->HP()) op->PlayAnimation("stun", true, false);
    if (isPelLumShot && gameObject()->GetComponent<PellumShot>() && who) {
        MarkedShotStunReport* report = nullptr;
        // The cast gives null for each of the owner's other skills, so report ends null when none
        // takes such reports.
        for (BaseSkill* s : engine::GameObject::FindObjectsOfType<BaseSkill>())
            if (s->Owner() == who && (report = dynamic_cast<MarkedShotStunReport*>(s))) break;
        if (who->stateID() == StateID::UltimateSkillStateID) {
            if (op) op->PlayAnimation("stun", true, false);
            if (report) report->BulletStunnedTarget();
        }
    }
    if (auto* pool = who ? dynamic_cast<PoolingList*>(who->pool.get()) : nullptr)
        SpawnHitFx(point.x, point.y, 0,
                   (isPelLumShot || canStun) ? pool->ultimateHitEffects : pool->normalSKLHitEffects);
    gameObject()->SetActive(false);
}

void HomingMissileBlast::SpawnHitFx(float x, float y, float z,
                                    const std::vector<engine::Ref<engine::GameObject>>& list) {
    engine::GameObject* fx = PoolingList::availableHitEffect(list);
    if (!fx) return;
    fx->SetActive(true);
    fx->transform()->SetPosition({x, y, z});
}

void HomingMissileBlast::OnBecameInvisible() {
    homeAtTarget = false;
    gameObject()->SetActive(false);
    if (isNimbusBall) ReloadNimbus();
}

}  // namespace obol
