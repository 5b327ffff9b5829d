/*
 * Runs the ultimate from Update with three countdowns. StartSkill records the owner's HP, freezes
 * the opponent and starts the charge; after that Update first decides whether the skill ends, then
 * releases the opponent and fires the wave when their timers are due. The flags freedMvm and
 * vortexCreated keep those two steps to one run each. The balls go when the wave fires or at the
 * clean-up, whichever comes first.
 */
#include "skills/VortexSkillControlKid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "game/audio/AudioHandle.h"
#include "skills/SkillToolkit.h"

namespace obol {

OBOL_REGISTER_COMPONENT(VortexSkillControlKid)

void VortexSkillControlKid::DescribeFields(engine::ComponentType<VortexSkillControlKid>& t) {
    DescribeSkillFields(t);
    t.Field("freeMvmTimer", &VortexSkillControlKid::freeMvmTimer)
        .Field("vortexCreationTimer", &VortexSkillControlKid::vortexCreationTimer)
        .Field("selfDestructTimer", &VortexSkillControlKid::selfDestructTimer)
        .Field("animName", &VortexSkillControlKid::animName)
        .Field("vortexTemplate", &VortexSkillControlKid::vortexTemplate)
        .Field("vortexOffset", &VortexSkillControlKid::vortexOffset)
        .Ref("fBall1", &VortexSkillControlKid::fBall1)
        .Ref("fBall2", &VortexSkillControlKid::fBall2);
}

namespace tk = SkillToolkit;

void VortexSkillControlKid::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    BaseCharacter* who = Owner();
    if (!who) return;
    if (who->audioHandle) who->audioHandle->PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
    ownerOriginalHp = static_cast<float>(who->HP());
    tk::Freeze(tk::Opponent(who));
    who->PlayAnimation(animName, false, false);
    if (IBattleCamera* cam = IBattleCamera::Current()) cam->ActiveFx(who);
    tk::FrameBySide(who, tk::Framing::Owner);
}

void VortexSkillControlKid::Update() {
    BaseCharacter* who = Owner();
    float dt = engine::Time::deltaTime;
    selfDestructTimer -= dt;
    // Tested before the other two timers, so a selfDestructTimer that runs out on the frame the
    // wave is due ends the skill with no wave. At its default of 0 it ends the skill on the first
    // Update.
    if (tk::ShouldAbort(who, ownerOriginalHp) || selfDestructTimer <= 0) {
        AboutToBeDestroy();
        engine::GameObject::Destroy(gameObject());
        return;
    }
    if (freeMvmTimer > 0) freeMvmTimer -= dt;
    if (freeMvmTimer <= 0 && !freedMvm) {
        freedMvm = true;
        AllowMovement();
    }
    if (vortexCreationTimer > 0) vortexCreationTimer -= dt;
    if (vortexCreationTimer <= 0 && !vortexCreated) {
        vortexCreated = true;
        FireWave();
    }
}

void VortexSkillControlKid::FireWave() {
    BaseCharacter* who = Owner();
    // The balls go and the launch sound plays even when no wave can be spawned; vortexCreated is
    // already set, so there is no second try.
    DestroyBalls();
    if (who->audioHandle) who->audioHandle->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    engine::Transform* wave = who->effectSpam ? who->effectSpam->SpawnTemplate(vortexTemplate) : nullptr;
    if (!wave) return;
    wave->SetPosition(who->CalculatorSpawnPosition(vortexOffset));
    // Turned before StartSkill, so the wave already points the owner's way when it starts.
    tk::AimAlongFacing(who, wave);
    if (auto* skill = wave->gameObject()->GetComponent<BaseSkill>()) skill->StartSkill(who);
}

void VortexSkillControlKid::AllowMovement() {
    tk::ResetShow(Owner(), tk::ResetShowForm::CameraAndFx);
    tk::ReleaseOptions options;
    options.variant = tk::GuardVariant::A2;
    tk::ReleaseOpponent(Owner(), tk::Opponent(Owner()), options);
}

void VortexSkillControlKid::DestroyBalls() {
    // Reached again at the clean-up after a launch; a ball whose Ref is empty is skipped.
    for (auto* ball : {&fBall1, &fBall2})
        if (engine::GameObject* go = ball->get()) engine::GameObject::Destroy(go);
}

void VortexSkillControlKid::AboutToBeDestroy() {
    tk::AboutToBeDestroyed(*this, {});
    DestroyBalls();
}

void VortexSkillControlKid::OnDestroy() {
    tk::SetAnimatorSpeed(Owner(), 1);
}

}  // namespace obol
