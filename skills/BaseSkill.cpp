/*
 * Gives a skill object its owner and hit mask, looks up the owner's hits and passes notices to the
 * owner's current state.
 */
#include "skills/BaseSkill.h"

#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"
#include "fighters/states/ReloadStateParam.h"

namespace obol {

void BaseSkill::StartSkill(BaseCharacter* newOwner) {
    owner = newOwner;
    // The & 31 keeps the shift inside 32 bits: layer 9 gives 512, layer 33 gives 2. Without an
    // owner only that own bit remains.
    uint32_t own = 1u << (static_cast<uint32_t>(gameObject()->layer()) & 31u);
    targetMask = own | (newOwner ? newOwner->opMask : 0u);
    mStarted = true;
}

const HitData* BaseSkill::OwnerHit(HitDataIndexName index) const {
    BaseCharacter* who = Owner();
    return who ? who->GetHitData(index) : nullptr;
}

void BaseSkill::GetDestroy() {
    gameObject()->SetActive(false);
}

void BaseSkill::SendNotice(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
    BaseCharacter* who = Owner();
    if (!who || !who->currentState) return;
    SuperSkillReloadParam notice(skillId, isEndSkill, isHitSuperSkill, isLosehitFight);
    who->currentState->ReloadState(&notice);
}

}  // namespace obol
