/*
 * Decides what a computer-controlled fighter does next by rolling percentages against a profile
 * that InitData copies in, so InitData has to run first. While the fighter idles,
 * IdleStateThinking picks a task, waits out a think delay and lets ActOnTask enter the state that
 * carries it out, walking closer first when a melee task is out of range. The methods called after
 * an action either chain straight into another state or go back to idle, with or without a new
 * task. currentTask, mDelayThink and isChangingState carry the plan from one call to the next.
 */
#include "fighters/ai/AIControl.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/BaseCharacter.h"
#include "fighters/states/npc/NPCStates.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/data/GameData.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AIControl)
void AIControl::DescribeFields(engine::ComponentType<AIControl>&) {}

bool AIControl::OnTutorial() {
    return Corvid::CallHook(BaseCharacter::TutorialRunning);
}

const ConfigAI* AIControl::CurrentTable() {
    if (Table) return Corvid::CallHook(Table);
    return ConfigDataManager::configAI.get();
}

void AIControl::InitData(BaseCharacter* parent) {
    _parent = parent;
    currentTask = TaskIndex::None;
    // Zero or less marks the delay as used up, so the first idle frame without a task draws a
    // fresh one.
    mDelayThink = -1;
    hasParam = false;
    const ConfigAI* table = CurrentTable();
    if (!table || table->records.empty()) {
        engine::Log::Error("[AIControl] no AI profile loaded; the computer fighter stays idle");
        return;
    }
    int id = RandomAILevel ? Corvid::CallHook(RandomAILevel) : GameManager::RandomAILevel();
    if (const ConfigAIRecord* rec = table->GetRecord(id)) {
        aiParam = *rec;
        hasParam = true;
        return;
    }
    // The nearest difficulty that has a profile, the lower one first on a tie.
    auto& data = GameData::I();
    int wanted = static_cast<int>(data.GetDifficulty(data.CurrentGameMode()));
    // The table is not empty here, so the loop always sets best. With wanted 3 and profiles for 2
    // and 4, it takes 2; among records of equal difficulty the first stays, because the
    // comparisons are strict.
    const ConfigAIRecord* best = nullptr;
    for (const ConfigAIRecord& r : table->records)
        if (!best || std::abs(r.diffcult - wanted) < std::abs(best->diffcult - wanted) ||
            (std::abs(r.diffcult - wanted) == std::abs(best->diffcult - wanted) &&
             r.diffcult < best->diffcult))
            best = &r;
    aiParam = *best;
    hasParam = true;
    engine::Log::Warning("[AIControl] no AI profile {} for difficulty {}; using profile {} of difficulty {}",
                         id, wanted, best->id, best->diffcult);
}

bool AIControl::WillActive(int rate) const {
    // The remainder is 0 to 99, so a rate of 0 never passes and 100 always does.
    return engine::Random::Range(0, 10000) % 100 < rate;
}

// One roll is split into bands, so the two rates share the same 100: with combo 50 and strong 30,
// 0 to 49 gives the combo, 50 to 79 the strong attack and 80 to 99 the counter. Rates adding up to
// 100 or more leave no room for the counter.
TaskIndex AIControl::ChooseMeleeTask() {
    int r = engine::Random::Range(0, 10000) % 100;
    if (r < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
    if (r < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
    return TaskIndex::WantToCounter;
}

float AIControl::GetOpDistance() const {
    BaseCharacter* op = _parent ? _parent->Opponent() : nullptr;
    if (!op) return FLT_MAX;
    engine::Vec3 a = transform()->position();
    engine::Vec3 b = op->transform()->position();
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

engine::Routine AIControl::ExecuteState(BasicState* nextState, float delay) {
    isChangingState = true;
    co_await engine::WaitForSeconds(delay);
    // The flag drops before the change, so thinking called from the new state is not turned away.
    // nextState was fixed when the wait began and is entered even if the fighter has changed state
    // meanwhile.
    isChangingState = false;
    if (_parent) _parent->ChangeState(nextState);
}

void AIControl::StartExecuteState(BasicState* nextState, float delay) {
    StartRoutine(ExecuteState(nextState, delay));
}

void AIControl::ForceExecuteState(BasicState* nextState) {
    _parent->ChangeState(nextState);
}

// With the task already set, the next idle thinking skips GetNewTask. A think delay still running
// is waited out first; a spent one lets the task start at once.
void AIControl::ForceChangeTask(TaskIndex task) {
    currentTask = task;
    _parent->ChangeState(_parent->idleState);
}

void AIControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    _parent->ChangeState(_parent->idleState);
}

void AIControl::SetMoveDirection(float x, float y) {
    if (auto* move = dynamic_cast<NPCMoveState*>(_parent->moveState)) move->moveDirection = {x, y};
}

// ---------------------------------------------------------------------------------------------
// Idle and walking

void AIControl::IdleStateThinking() {
    if (OnTutorial() || !hasParam) return;
    // While a delayed change is pending, the task must not be acted on again, or a second change
    // would be started beside it.
    if (_parent->isTraining() || isChangingState) return;
    BaseCharacter* op = _parent->Opponent();
    if (!op) return;
    if (op->isDead()) return _parent->ChangeState(_parent->winState);
    if (currentTask == TaskIndex::None) {
        // The delay is drawn once and kept while GetNewTask finds nothing, since it runs down only
        // when there is a task. With think_delay 2 it lies between 0.6 and 2.
        if (mDelayThink <= 0)
            mDelayThink = engine::Random::Range(0.3f * aiParam.think_delay, aiParam.think_delay);
        GetNewTask();
        return;
    }
    mDelayThink -= engine::Time::deltaTime;
    if (mDelayThink > 0) return;
    ActOnTask();
}

void AIControl::ActOnTask() {
    BaseCharacter& f = *_parent;
    // The melee tasks start at once or after the reaction delay once in range; else walk there.
    auto melee = [&](BasicState* start) {
        // Walking keeps the task; on arrival MoveStateThinking starts the combo or counter without
        // action_delay.
        if (GetOpDistance() >= aiParam.melee_range) return f.ChangeState(f.moveState);
        if (aiParam.action_delay <= 0) return ForceExecuteState(start);
        StartExecuteState(start, aiParam.action_delay);
    };
    switch (currentTask) {
        case TaskIndex::WantToAtk:
            return melee(f.atkComboState[0]);
        case TaskIndex::WantToCounter:
            return melee(f.counterState);
        case TaskIndex::WantToStrongAtk:
            return f.ChangeState(f.superSkillState);
        case TaskIndex::WantToUltimateMove:
            return UltimateOrCharge();
        case TaskIndex::WantToTransform:
        case TaskIndex::WantToChargeEnergy:
            return f.ChangeState(f.chargeEnergyState);
        case TaskIndex::WantToNormalMove:
            return f.ChangeState(f.normalSkillState->CanEnterState() ? f.normalSkillState
                                                                     : f.chargeEnergyState);
        case TaskIndex::None:
        case TaskIndex::WantToTeleportAttack:
            return;
    }
}

void AIControl::UltimateOrCharge() {
    BaseCharacter& f = *_parent;
    if (!f.ultimateSkillState->CanEnterState()) return f.ChangeState(f.chargeEnergyState);
    f.ChangeState(f.ultimateSkillState);
    if (f.BattleInfo) f.BattleInfo->AssistPerson();
}

// The order of the tests is their priority, and each roll is new, so a later rate applies only to
// what earlier ones let through. For a far fighter that reaches the melee roll, melee_rate 40 and
// normal_skill_rate 50 give the normal skill in 0.6 x 0.5 = 30% of cases. If nothing passes, the
// task stays None and the next idle frame tries again.
void AIControl::GetNewTask() {
    BaseCharacter& f = *_parent;
    BaseCharacter* op = f.Opponent();
    float d = GetOpDistance();
    float ki = f.KI();
    if (f.IsMaxKi() && !f.isMaxPowerLevel()) {
        if (WillActive(aiParam.transorm_rate) || (op && op->isMaxPowerLevel())) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    if (d > aiParam.melee_range) {
        if (ki < kLowKi || (ki < kChargeKi && WillActive(aiParam.charge_rate))) {
            currentTask = TaskIndex::WantToChargeEnergy;
            return;
        }
        if (!f.isMaxPowerLevel() && WillActive(aiParam.transorm_rate)) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    if (WillActive(aiParam.melee_rate)) {
        currentTask = ChooseMeleeTask();
        return;
    }
    if (d <= aiParam.melee_range) return;
    if (WillActive(aiParam.normal_skill_rate))
        currentTask = TaskIndex::WantToNormalMove;
    else if (WillActive(aiParam.super_skill_rate))
        currentTask = TaskIndex::WantToUltimateMove;
}

void AIControl::MoveStateThinking() {
    if (OnTutorial() || isChangingState) return;
    BaseCharacter& f = *_parent;
    if (GetOpDistance() < aiParam.melee_range) {
        SetMoveDirection(0, 0);
        if (currentTask == TaskIndex::WantToCounter) return f.ChangeState(f.counterState);
        if (currentTask == TaskIndex::WantToAtk) return f.ChangeState(f.atkComboState[0]);
        // Only the counter and the combo carry on from walking; for any other task the fighter
        // returns to idle and chooses again.
        return EndCurrentTask();
    }
    engine::Vec2 dir = f.GetOpDirection();
    SetMoveDirection(dir.x, dir.y);
}

// ---------------------------------------------------------------------------------------------
// After the actions

bool AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
    if (OnTutorial() || isChangingState) return false;
    BaseCharacter& f = *_parent;
    // Steps 0 to 2 have a successor, so comboIndex + 1 stays within 1 to 3. A hit chains at once.
    // A guarded blow may switch to the strong attack and a miss may end the combo; otherwise both
    // continue after 0.1 seconds.
    if (comboIndex >= 0 && comboIndex < 3) {
        BasicState* next = f.atkComboState[static_cast<size_t>(comboIndex + 1)];
        if (isHitOp) {
            ForceExecuteState(next);
        } else if (isHitGuard) {
            if (WillActive(aiParam.counter_block_rate))
                ForceChangeTask(TaskIndex::WantToStrongAtk);
            else
                StartExecuteState(next, 0.1f);
        } else if (WillActive(aiParam.stop_atk_rate)) {
            EndCurrentTask();
        } else {
            StartExecuteState(next, 0.1f);
        }
        return true;
    }
    BaseCharacter* op = f.Opponent();
    if (isHitOp && f.KI() >= kFollowUpKi && op && op->stateID() == StateID::HitHardStateID) {
        // The ultimate follows only when the pool can pay for it; otherwise the teleport kick does.
        auto* ult = dynamic_cast<CharacterUltimateSkillState*>(f.ultimateSkillState);
        bool canPayUltimate = ult && f.KI() >= ult->UltimateData().kiCost;
        // Seven of the ten values 0 to 9 choose the dash, so an affordable ultimate follows in 3
        // of 10 cases. An ultimate state of another type leaves ult null and counts as
        // unaffordable.
        if (engine::Random::Range(0, 10) <= 6 || !canPayUltimate)
            StartExecuteState(f.dashState, 0.1f);
        else
            StartExecuteState(f.ultimateSkillState, 0.05f);
        return true;
    }
    currentTask = TaskIndex::None;
    return false;
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
    if (OnTutorial() || isChangingState) return;
    if (isMaxKi) return EndCurrentTask();
    // The roll repeats on every call, so even a small rate soon breaks off the charge: melee_rate
    // 5 does so with about 40% probability within ten calls in range.
    if (GetOpDistance() < aiParam.defend_move_range && WillActive(aiParam.melee_rate))
        ForceChangeTask(ChooseMeleeTask());
}

void AIControl::BlockStateThinking() {
    if (OnTutorial()) return;
    if (GetOpDistance() < aiParam.melee_range && WillActive(aiParam.block_counter_rate))
        ForceChangeTask(ChooseMeleeTask());
}

void AIControl::NormalMoveThinging() {
    auto* skill = dynamic_cast<NPCNormalSkillState*>(_parent->normalSkillState);
    if (skill && skill->CanEnterState() && engine::Random::Range(0, 10000) % 100 <= 59)
        skill->ResetSkill();
    else
        EndCurrentTask();
}

void AIControl::StrongAtkThinging() {
    if (OnTutorial()) return;
    // An ultimate that can start is chosen in 7 of 10 cases, the combo otherwise. The change goes
    // through idle, where UltimateOrCharge tests CanEnterState again and charges if it now fails.
    if (_parent->ultimateSkillState->CanEnterState() && engine::Random::Range(0, 10) <= 6)
        ForceChangeTask(TaskIndex::WantToUltimateMove);
    else
        ForceChangeTask(TaskIndex::WantToAtk);
}

void AIControl::CounterThinging() {
    if (OnTutorial()) return;
    if (GetOpDistance() < aiParam.melee_range)
        ForceChangeTask(TaskIndex::WantToAtk);
    else
        EndCurrentTask();
}

}  // namespace obol
