#include "fighters/NpcControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "fighters/IBattleController.h"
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
        SetDamageMultiplier(kFirstMatchDamage);
        maxHP = engine::Mathf::RoundToInt(static_cast<float>(maxHP) * kFirstMatchHP);
        SetHP(maxHP);
    }
}

void NpcControl::OnDead() {
    if (isDead()) return;
    ChangeState(deadState);
    IBattleController* battle = IBattleController::Current();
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
    if (GameData::I().IsBoosterEnabled(BoosterType::POWER))
        dame = engine::Mathf::RoundToInt(static_cast<float>(dame) * kPowerBoosterFactor);
    BaseCharacter::OnGetDame(dame);
}

void NpcControl::MoveToUpperLayer(bool isComingToUpperLayer) {
    engine::GameObject* main = animator ? animator->gameObject() : nullptr;
    if (!main) return;
    int order = isComingToUpperLayer ? -49 : -100;
    for (engine::Renderer* r : main->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = order;
}

}  // namespace obol
