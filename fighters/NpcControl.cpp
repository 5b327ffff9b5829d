/*
 * Turns the shared fighter into a computer-driven one by attaching a brain and building states
 * that consult it. Set-up has a fixed order, brain first and base build second, because the states
 * take the brain's pointer when they are created. Once the base level is loaded, HP and damage are
 * scaled for the game mode. In battle, incoming damage passes the power booster before the base
 * handles it, and a knock-out leads either to the next survival opponent or to the human's win.
 */
#include "fighters/NpcControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "fighters/IBattleController.h"
#include "fighters/ai/AIControl.h"
#include "fighters/states/npc/NPCStates.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/data/GameData.h"
#include "game/stage/StoryBattle.h"

namespace obol {

OBOL_REGISTER_COMPONENT(NpcControl)

void NpcControl::DescribeFields(engine::ComponentType<NpcControl>& t) {
    DescribeCharacterFields(t);
}

void NpcControl::ChangeAnimationController(const std::string& animatorController) {
    BaseCharacter::ChangeAnimationController(animatorController);
    ShiftSkeletonSortingOrder(kSortingOrderShift);
}

bool NpcControl::InitFighter(int id, std::shared_ptr<BattleSide> ourInfo,
                             std::shared_ptr<BattleSide> enemyInfo,
                             std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo) {
    // A brain already on the object is reused, so no second one is added. It must be in place
    // before the base call: CreateState falls back to the base states while aiControl is null,
    // which would leave this fighter without its computer-side variants.
    aiControl = gameObject()->GetComponent<AIControl>();
    if (!aiControl) aiControl = gameObject()->AddComponent<AIControl>();
    aiControl->InitData(this);
    return BaseCharacter::InitFighter(id, std::move(ourInfo), std::move(enemyInfo), std::move(_lvPowerInfo));
}

std::unique_ptr<BasicState> NpcControl::CreateState(StateSlot slot, int comboStep) {
    AIControl* ai = aiControl.get();
    if (!ai) return BaseCharacter::CreateState(slot, comboStep);
    switch (slot) {
        case StateSlot::Idle:
            return std::make_unique<NPCIdleState>(this, ai);
        case StateSlot::Move:
            return std::make_unique<NPCMoveState>(this, ai);
        // The four combo slots share one class; comboStep is what tells the instances apart.
        case StateSlot::AtkCombo0:
        case StateSlot::AtkCombo1:
        case StateSlot::AtkCombo2:
        case StateSlot::AtkCombo3:
            return std::make_unique<NPCAtkComboState>(this, comboStep, ai);
        case StateSlot::Teleport:
            return std::make_unique<NPCTeleportState>(this, ai);
        case StateSlot::Dash:
            return std::make_unique<NPCDashState>(this, ai);
        case StateSlot::Block:
            return std::make_unique<NPCBlockState>(this, ai);
        case StateSlot::Counter:
            return std::make_unique<NPCCounterState>(this, ai);
        case StateSlot::ChargeEnergy:
            return std::make_unique<NPCChargeEnergyState>(this, ai);
        case StateSlot::NormalSkill:
            return std::make_unique<NPCNormalSkillState>(this, ai);
        case StateSlot::UltimateSkill:
            return std::make_unique<NPCUltimateSkillState>(this, ai);
        case StateSlot::SuperSkill:
            return std::make_unique<NPCSuperSkillState>(this, ai);
        case StateSlot::HitNormal:
            return std::make_unique<NPCHitNormalState>(this, ai);
        case StateSlot::HitHard:
            return std::make_unique<NPCHitHardState>(this, ai);
        default:
            return BaseCharacter::CreateState(slot, comboStep);
    }
}

void NpcControl::MakeFSM() {
    BuildStateSet();
}

void NpcControl::LoadLevelPower() {
    BaseCharacter::LoadLevelPower();
    if (levelPowerInfo.empty()) return;
    const GameData& data = GameData::I();
    GameMode mode = data.CurrentGameMode();
    if (mode == GameMode::STORY) {
        const StoryModeMission* mission = StoryMissionOrNull();
        if (!mission) {
            engine::Log::Error("[NpcControl] a story battle without a current mission: no scaling");
            return;
        }
        SetDamageMultiplier(mission->DamageScale);
        maxHP = engine::Mathf::RoundToInt(static_cast<float>(maxHP) * mission->HPScale);
        SetHP(maxHP);
    } else if (mode != GameMode::TRAINING && data.GetMatchCount() <= 1) {
        // Story battles never get here, whatever the match count, since the branch above takes
        // them. A level maximum of 1000 becomes 300, and SetHP then brings current HP to the
        // reduced maximum.
        SetDamageMultiplier(kFirstMatchDamage);
        maxHP = engine::Mathf::RoundToInt(static_cast<float>(maxHP) * kFirstMatchHP);
        SetHP(maxHP);
    }
}

void NpcControl::OnDead() {
    if (isDead()) return;
    ChangeState(deadState);
    IBattleController* battle = IBattleController::Current();
    // Calling the next opponent needs a registered controller. Without one, a survival knock-out
    // takes the other branch: the human still wins, but no battle is told.
    if (GameData::I().CurrentGameMode() == GameMode::SURVIVAL && battle && !battle->CheckEndSurvivalMode()) {
        battle->ShowNewEnemy();
    } else {
        if (BaseCharacter* human = Opponent()) human->OnWin();
        if (battle) {
            battle->BattleEnd(true);
            battle->ActEndFight(true);
        }
    }
    BaseCharacter::OnDead();
}

void NpcControl::OnWin() {
    BaseCharacter::OnWin();
    ChangeState(winState);
}

void NpcControl::OnGetDame(int dame) {
    // With the booster on, 10 damage becomes 13 and 7 becomes 9 (9.1 rounded).
    if (GameData::I().IsBoosterEnabled(BoosterType::POWER))
        dame = engine::Mathf::RoundToInt(static_cast<float>(dame) * kPowerBoosterFactor);
    BaseCharacter::OnGetDame(dame);
}

void NpcControl::MoveToUpperLayer(bool isComingToUpperLayer) {
    engine::GameObject* main = animator ? animator->gameObject() : nullptr;
    if (!main) return;
    // These are absolute orders given to the renderers under the animator, not shifts, so
    // differences between them are lost. -49 is one step in front of a human skeleton authored at
    // 0 and drawn at -50.
    int order = isComingToUpperLayer ? -49 : -100;
    for (engine::Renderer* r : main->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = order;
}

}  // namespace obol
