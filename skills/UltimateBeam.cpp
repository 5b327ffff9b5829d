/*
 * A reusable beam that lengthens its hit box until it meets an enemy fighter, then deals that
 * fighter a timed series of hits. StartSkill prepares the look, the hit data and the aim; Update
 * grows the box; the trigger callbacks clear KI blasts and pass other contacts to ContactTest,
 * which starts CRHitTarget. On contact hitTarget blocks a second series and skillEnded stops the
 * growth. ResetBeam clears both flags and restores the box, so it has to run before the next
 * firing. The beam lasts only while its owner stays in the ultimate state.
 */
#include "skills/UltimateBeam.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/hit/HitboxArea.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "game/audio/AudioHandle.h"
#include "skills/PoolingList.h"

namespace obol {

OBOL_REGISTER_COMPONENT(UltimateBeam)

void UltimateBeam::DescribeFields(engine::ComponentType<UltimateBeam>& t) {
    DescribeSkillFields(t);
    t.Field("vortexDelayHitTime", &UltimateBeam::vortexDelayHitTime)
        .Ref("animator", &UltimateBeam::animator)
        .Field("canChangeColor", &UltimateBeam::canChangeColor)
        .Field("aimAtTarget", &UltimateBeam::aimAtTarget)
        .Field("colliderExpandRate", &UltimateBeam::colliderExpandRate)
        .Ref("boxColl", &UltimateBeam::boxColl);
}

std::string UltimateBeam::AnimationFor(chargeColor colour) {
    switch (colour) {
        case chargeColor::green:
            return "bullet_skill_vortex_green";
        case chargeColor::pink:
            return "bullet_skill_vortex_pink";
        case chargeColor::blue:
            return "bullet_skill_vortex_blue";
        case chargeColor::orange:
            return "bullet_skill_vortex_orange";
        case chargeColor::purple:
            return "bullet_skill_vortex_purple";
        case chargeColor::red:
            return "bullet_skill_vortex_red";
        // Every value without a case above gets the yellow look, so the result is never empty.
        default:
            return "bullet_skill_vortex_yellow";
    }
}

void UltimateBeam::Awake() {
    if (!boxColl) boxColl = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (engine::BoxCollider2D* box = boxColl.get()) {
        // Noted before Update first stretches the box, because ResetBeam needs the starting shape.
        colliderOrgnSize = box->size();
        colliderOrgnOffset = box->offset();
    }
}

void UltimateBeam::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    BaseCharacter* who = Owner();
    if (engine::SkeletonAnimation* anim = animator.get()) {
        // Every firing replays the beam's look from its start, on each of its skeletons (its
        // sheath may be drawn by a child of its own).
        std::string look = anim->animationName;
        if (who && canChangeColor) look = AnimationFor(who->colorOfCharge);
        for (auto* skel : gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
            skel->Initialize();
            if (engine::AnimationState* state = skel->state(); state && !look.empty())
                state->SetAnimation(0, look, false);
        }
    }
    // Outside the ultimate state skillId keeps the value it already had.
    if (who && who->stateID() == StateID::UltimateSkillStateID)
        if (auto* ult = dynamic_cast<CharacterUltimateSkillState*>(who->currentState)) skillId = ult->SkillId;
    hitNormal = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_0);
    hitHard = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_1);
    // The flag limits this to one warning per beam object. When both hits are missing, only
    // ULTIMATE_MOVE_0 is named.
    if (who && (!hitNormal || !hitHard) && !mLoggedNoHit) {
        mLoggedNoHit = true;
        engine::Log::Warning("[UltimateBeam] {}: the level of {} lacks {}; those beam hits deal nothing",
                             name(), who->name(), !hitNormal ? "ULTIMATE_MOVE_0" : "ULTIMATE_MOVE_1");
    }
    if (aimAtTarget && who)
        if (BaseCharacter* op = who->Opponent()) {
            engine::Vec3 d = op->transform()->position() - transform()->position();
            // With no distance in x and y there is no direction, so the rotation is kept. The
            // factor turns radians into degrees: d (-1, 1) gives 135.
            if (d.x != 0 || d.y != 0) transform()->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
        }
}

void UltimateBeam::Update() {
    BaseCharacter* who = Owner();
    // Tested before skillEnded, so an owner knocked out of its ultimate ends the beam even while a
    // hit series is running.
    if (!who || who->stateID() != StateID::UltimateSkillStateID) {
        AboutToBeDestroyed();
        gameObject()->SetActive(false);
        return;
    }
    if (skillEnded) return;
    if (engine::BoxCollider2D* box = boxColl.get()) {
        float dt = engine::Time::deltaTime;
        engine::Vec2 offset = box->offset();
        engine::Vec2 size = box->size();
        // The offset grows half as fast as the size, which keeps the near edge still while the far
        // edge advances. At rate 20 and dt 0.02 the size gains 4 and the offset 2, so offset minus
        // half the size is unchanged.
        offset.x += colliderExpandRate * 5 * dt;
        size.x += colliderExpandRate * 10 * dt;
        box->SetOffset(offset);
        box->SetSize(size);
    }
}

bool UltimateBeam::ClearBlast(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->tag() != "KI_BLAST") return false;
    auto* skill = go->GetComponent<BaseSkill>();
    // True is returned only for a blast really cleared; an indestructible one, or a tagged object
    // without a BaseSkill, is left in place.
    if (!skill || skill->indestructible) return false;
    skill->GetDestroy();
    return true;
}

void UltimateBeam::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Runs whether or not a fighter was hit, so the beam goes on clearing blasts during its hit
    // series.
    ClearBlast(other);
    if (!hitTarget) ContactTest(other);
}

void UltimateBeam::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other) return;
    if (ClearBlast(other)) {
        BaseCharacter* who = Owner();
        if (who && who->effectSpam && hitNormal && hitNormal->hitFx)
            if (engine::Transform* fx = who->effectSpam->SpawnTemplate(hitNormal->hitFx))
                fx->SetPosition(other->transform()->position());
    }
    if (!hitTarget) ContactTest(other);
}

void UltimateBeam::ContactTest(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (ClearBlast(other)) {
        engine::Vec3 p = go->transform()->position();
        SpawnHitEffect(p.x, p.y);
    }
    BaseCharacter* who = Owner();
    if (go->tag() == "KI_BEAM" && go->GetComponent<BaseSkill>() && who &&
        who->stateID() == StateID::UltimateSkillStateID)
        SendNotice(true, false, false);  // a clash: the owner's ultimate ends
    auto* area = go->GetComponent<HitboxArea>();
    BaseCharacter* victim = area ? area->parent.get() : nullptr;
    if (!victim) return;
    // Only the opposing side counts: a player's beam needs an NpcControl, any other beam a
    // PlayerControl. This also passes over the owner's own hitbox.
    bool accepted = dynamic_cast<PlayerControl*>(who) ? dynamic_cast<NpcControl*>(victim) != nullptr
                                                      : dynamic_cast<PlayerControl*>(victim) != nullptr;
    if (!accepted) return;
    if (!hitTarget) {
        // Raised before the routine starts, so later trigger calls cannot begin a second series.
        hitTarget = true;
        StartRoutine(CRHitTarget(engine::Ref<BaseCharacter>(victim)));
    }
    skillEnded = true;
}

namespace {

engine::Vec3 BodyCentre(BaseCharacter* f) {
    return f->bodyCollider ? f->bodyCollider->bounds().center : f->transform()->position();
}

}  // namespace

void UltimateBeam::Strike(BaseCharacter* victim, const HitData* hit) {
    // Without hit data no damage is dealt, but the camera still shakes.
    if (hit) victim->OnGetHit(*hit, victim->transform()->position());
    // Given right after the hit, so it replaces the hit's own shake.
    if (IBattleCamera* cam = IBattleCamera::Current()) cam->Shake(2.5f, 0.5f);
}

engine::Routine UltimateBeam::CRHitTarget(engine::Ref<BaseCharacter> victim) {
    // The hits keep to their times after the contact (0.05, 0.10, ... s): each lands on the
    // first frame at or after its time, so the frame rate never stretches the series.
    mHitStart = engine::Time::time;
    double due = 0;
    auto waitFor = [this](double t) {
        // The small tolerance absorbs rounding in the summed times; without it a hit due exactly
        // on a frame could slip to the next.
        return engine::WaitUntil([this, t] { return engine::Time::time - mHitStart >= t - 1e-6; });
    };
    for (int i = 0; i < kNormalHits; ++i) {
        // Times add up from the contact, not from the last landing. With 0.05 between hits at 30
        // frames a second, the first two land at about 0.067 and 0.100; counting from the landing
        // would push the second to 0.133.
        due += vortexDelayHitTime;
        co_await waitFor(due);
        // Fetched again after every wait, since the victim may have gone in the meantime.
        BaseCharacter* v = victim.get();
        if (!v) co_return;
        Strike(v, hitNormal);
        if (v->audioHandle) v->audioHandle->PlaySound(SoundIndex::HIT_1);
        engine::Vec3 c = BodyCentre(v);
        SpawnHitEffect(c.x, c.y);
    }
    due += kHardHitDelay;
    co_await waitFor(due);
    if (BaseCharacter* v = victim.get()) {
        Strike(v, hitHard);
        engine::Vec3 c = BodyCentre(v);
        SpawnHitEffect(c.x, c.y);
    }
    // Reached even if the victim vanished before the hard hit, so the owner still leaves its
    // ultimate.
    AboutToBeDestroyed();
    gameObject()->SetActive(false);
}

void UltimateBeam::SpawnHitEffect(float x, float y) {
    BaseCharacter* who = Owner();
    auto* pool = who ? dynamic_cast<PoolingList*>(who->pool.get()) : nullptr;
    engine::GameObject* fx = pool ? PoolingList::availableHitEffect(pool->ultimateHitEffects) : nullptr;
    // With no owner, no PoolingList or no free effect, the hit simply shows no flash.
    if (!fx) return;
    fx->SetActive(true);
    fx->transform()->SetPosition({x, y, 0});
}

void UltimateBeam::ResetBeam() {
    hitTarget = false;
    skillEnded = false;
    if (engine::BoxCollider2D* box = boxColl.get()) {
        // Without this the next firing would begin with the box as long as this one left it.
        box->SetSize(colliderOrgnSize);
        box->SetOffset(colliderOrgnOffset);
    }
}

void UltimateBeam::AboutToBeDestroyed() {
    if (BaseCharacter* who = Owner()) {
        StateID id = who->stateID();
        // An owner that is already hit or frozen keeps that state; a change to idle would cut it
        // short.
        if (id != StateID::HitNormalStateID && id != StateID::HitHardStateID && id != StateID::NullStateID)
            who->ChangeState(who->idleState);
    }
    ResetBeam();
}

// Unlike AboutToBeDestroyed, this leaves the owner's state alone. The object is switched off, not
// destroyed, so it can be fired again.
void UltimateBeam::GetDestroy() {
    ResetBeam();
    gameObject()->SetActive(false);
}

}  // namespace obol
