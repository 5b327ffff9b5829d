// The computer opponent on two real fighters: the percentage roll and the melee pick, the task
// choice, the idle and move thinking with their delays, the follow-ups after each action, the
// profile draw and its fallbacks, and the computer-side states that carry the tasks out.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "fighters/ai/AIControl.h"
#include "fighters/states/npc/NPCStates.h"
#include "game/data/GameData.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

constexpr float kDt = 1.0f / 45.0f;

// The cast drops the fraction and the added frame makes up for it, so the steps last at least the
// time asked for: 0.5 s is 22.5 frames, gives 23, and those run for 0.511 s.
int Frames(float seconds) {
    return static_cast<int>(seconds / kDt) + 1;
}

/// A profile that does nothing unless the test turns a rate up: no delays, melee range 60.
ConfigAIRecord Profile(int id = 1, int difficulty = 0) {
    ConfigAIRecord r;
    r.id = id;
    r.diffcult = difficulty;
    r.melee_range = 60;
    r.defend_move_range = 150;
    return r;
}

class AITest : public ::testing::Test, public fightertest::BattleFixture {
  protected:
    // Both hooks are static and read the fixture's members when they are called, so a test can
    // change the table or drawnId and have the next draw see it. Changes meant for the first draw
    // must come before StartAt.
    AITest() {
        table.records = {Profile()};
        AIControl::Table = [this] { return &table; };
        AIControl::RandomAILevel = [this] { return drawnId; };
    }
    // The hooks hold this fixture's address and outlive it. This body runs before the members and
    // the base fixtures go away, so nothing in their teardown can reach a dead table.
    ~AITest() override {
        AIControl::Table = nullptr;
        AIControl::RandomAILevel = nullptr;
    }

    /// Both fighters ember_1 (one level each) dist apart on the ground.
    bool StartAt(float dist, std::vector<std::string> npcLevels = {"ember_1"}) {
        return Start(Levels({"ember_1"}), Levels(npcLevels), {-dist / 2, kStand, 0}, {dist / 2, kStand, 0});
    }
    // Valid only after StartAt has returned true: until then p2 is null.
    AIControl& ai() { return *p2->aiControl; }
    // A reference to the profile the computer is using, so a rate written here counts from its
    // next decision. InitData fills it again and drops such edits.
    ConfigAIRecord& param() { return ai().aiParam; }
    // Writes the side's pool directly instead of through SetKI, so neither the clamp at the
    // maximum nor the tutorial's ban on lowering KI gets in the way of the setup.
    void SetNpcKI(float ki, float max = 100) {
        enemy->TotalMaxKi = max;
        enemy->TotalKI = ki;
    }

    ConfigAI table;
    // The id the draw hands out. It starts at 1 to match Profile()'s default id; an id absent from
    // the table leads to the fallback.
    int drawnId = 1;
};

// As is a dynamic_cast, so a null result means the slot holds a state of another type.
TEST_F(AITest, TheComputerFighterRunsItsOwnStateVariantsAndTheSharedOnes) {
    ASSERT_TRUE(StartAt(200));
    EXPECT_NE(As<NPCIdleState>(p2->idleState), nullptr);
    EXPECT_NE(As<NPCMoveState>(p2->moveState), nullptr);
    for (BasicState* s : p2->atkComboState) EXPECT_NE(As<NPCAtkComboState>(s), nullptr);
    EXPECT_NE(As<NPCTeleportState>(p2->teleportState), nullptr);
    EXPECT_NE(As<NPCDashState>(p2->dashState), nullptr);
    EXPECT_NE(As<NPCBlockState>(p2->blockState), nullptr);
    EXPECT_NE(As<NPCCounterState>(p2->counterState), nullptr);
    EXPECT_NE(As<NPCChargeEnergyState>(p2->chargeEnergyState), nullptr);
    EXPECT_NE(As<NPCNormalSkillState>(p2->normalSkillState), nullptr);
    EXPECT_NE(As<NPCUltimateSkillState>(p2->ultimateSkillState), nullptr);
    EXPECT_NE(As<NPCSuperSkillState>(p2->superSkillState), nullptr);
    EXPECT_NE(As<NPCHitNormalState>(p2->hitNormalState), nullptr);
    EXPECT_NE(As<NPCHitHardState>(p2->hitHardState), nullptr);
    EXPECT_EQ(As<NPCIdleState>(p2->deadState), nullptr);
    // The human's fighter keeps the human's states.
    EXPECT_EQ(As<NPCIdleState>(p1->idleState), nullptr);
    EXPECT_EQ(As<NPCAtkComboState>(p1->atkComboState[0]), nullptr);
}

TEST_F(AITest, ThePercentageRollAndTheMeleePickAtTheirLimits) {
    ASSERT_TRUE(StartAt(200));
    // One roll at each limit would prove little. If a rate of 0 passed once in a hundred, 300
    // rolls would show it about 95 times in 100.
    for (int i = 0; i < 300; ++i) {
        ASSERT_FALSE(ai().WillActive(0));
        ASSERT_TRUE(ai().WillActive(100));
        ASSERT_TRUE(ai().WillActive(150));
    }
    int half = 0;
    // A fair half has a standard deviation of about 16 over 1000 rolls, so the margin of 80 is
    // five of them, and still tight enough to notice a rate that is off by a tenth.
    for (int i = 0; i < 1000; ++i) half += ai().WillActive(50);
    EXPECT_NEAR(half, 500, 80);

    struct Case {
        int combo, strong;
        std::set<TaskIndex> allowed;
    } cases[] = {
        {100, 0, {TaskIndex::WantToAtk}},
        {0, 100, {TaskIndex::WantToStrongAtk}},
        {0, 0, {TaskIndex::WantToCounter}},
        {60, 40, {TaskIndex::WantToAtk, TaskIndex::WantToStrongAtk}},
    };
    // The counter gets what the two rates leave of 100: 0/0 leaves it everything, while 60/40
    // leaves nothing, so there it must not turn up even once in 300 picks.
    for (const Case& c : cases) {
        param().atk_combo_rate = c.combo;
        param().atk_strong_rate = c.strong;
        std::set<TaskIndex> seen;
        for (int i = 0; i < 300; ++i) seen.insert(ai().ChooseMeleeTask());
        EXPECT_EQ(seen, c.allowed) << c.combo << "/" << c.strong;
    }
}

TEST_F(AITest, TaskChoiceByDistanceKiLevelsAndRates) {
    // Two levels for the computer fighter, so that it can still transform.
    ASSERT_TRUE(StartAt(200, {"ember_1", "ember_2"}));
    // Several rates are raised at once to pin the order of the checks. The first row charges at 10
    // KI although its charge rate is 0 and melee is 100; the fifth attacks although the KI blast
    // is also at 100; the seventh takes the blast before the ultimate. With melee range 60, 200 is
    // far and 30 is near.
    struct Case {
        const char* what;
        float dist, ki, maxKi;
        int melee, combo, charge, transform, normal, super;
        TaskIndex expected;
    } cases[] = {
        {"far and low on KI charges", 200, 10, 100, 100, 100, 0, 0, 100, 100, TaskIndex::WantToChargeEnergy},
        {"far below 100 KI may charge", 200, 50, 200, 100, 100, 100, 0, 0, 0, TaskIndex::WantToChargeEnergy},
        {"far may transform", 200, 50, 200, 0, 0, 0, 100, 0, 0, TaskIndex::WantToTransform},
        {"full pool and a roll", 30, 100, 100, 100, 100, 0, 100, 0, 0, TaskIndex::WantToTransform},
        {"melee at any distance", 200, 50, 200, 100, 100, 0, 0, 100, 0, TaskIndex::WantToAtk},
        {"near without melee: nothing", 30, 50, 200, 0, 0, 100, 100, 100, 100, TaskIndex::None},
        {"far: the KI blast", 200, 50, 200, 0, 0, 0, 0, 100, 100, TaskIndex::WantToNormalMove},
        {"far: the ultimate", 200, 50, 200, 0, 0, 0, 0, 0, 100, TaskIndex::WantToUltimateMove},
        {"far with nothing passing", 200, 50, 200, 0, 0, 0, 0, 0, 0, TaskIndex::None},
    };
    for (const Case& c : cases) {
        p2->transform()->SetPosition({p1->transform()->position().x + c.dist, kStand, 0});
        SetNpcKI(c.ki, c.maxKi);
        ConfigAIRecord& p = param();
        p.melee_rate = c.melee;
        p.atk_combo_rate = c.combo;
        p.charge_rate = c.charge;
        p.transorm_rate = c.transform;
        p.normal_skill_rate = c.normal;
        p.super_skill_rate = c.super;
        // Without this, a row that expects None could still be holding the task of the row before.
        ai().currentTask = TaskIndex::None;
        ai().GetNewTask();
        EXPECT_EQ(ai().currentTask, c.expected) << c.what;
    }
}

// The transform rate stays unset here, so the choice comes from the full pool and the opponent's
// level, not from a roll. It also goes ahead of melee, which is at 100 and in range.
TEST_F(AITest, AFullPoolBelowTheLastLevelAlwaysTransformsAgainstAnOpponentAtItsLastLevel) {
    ASSERT_TRUE(StartAt(30, {"ember_1", "ember_2"}));
    param().melee_rate = 100;
    param().atk_combo_rate = 100;
    SetNpcKI(100, 100);
    // Part of the setup: ember_1 is the human's single level, so its first level is also its last.
    ASSERT_TRUE(p1->isMaxPowerLevel());
    for (int i = 0; i < 50; ++i) {
        ai().currentTask = TaskIndex::None;
        ai().GetNewTask();
        ASSERT_EQ(ai().currentTask, TaskIndex::WantToTransform);
    }
}

TEST_F(AITest, ATrainingOpponentNeverActsAndStaysIdleAfterAHit) {
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    ASSERT_TRUE(StartAt(30));
    param().melee_rate = 100;
    param().atk_combo_rate = 100;
    // At 30 apart with both rates at 100, a computer outside training would start a combo well
    // within these two seconds.
    h.Step(Frames(2));
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai().currentTask, TaskIndex::None);
    // The reaction has to end by itself inside the next two seconds, and its end must not hand out
    // a task either.
    p2->ChangeState(p2->hitNormalState);
    h.Step(Frames(2));
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai().currentTask, TaskIndex::None);
}

TEST_F(AITest, DuringTheTutorialOnlyTheKiBlastRecastDecides) {
    BaseCharacter::TutorialRunning = [] { return true; };
    ASSERT_TRUE(StartAt(30));
    param().melee_rate = 100;
    param().atk_combo_rate = 100;
    param().block_counter_rate = 100;
    h.Step(Frames(2));
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai().currentTask, TaskIndex::None);

    SetNpcKI(100);
    p2->ChangeState(p2->normalSkillState);
    int recasts = 0;
    for (int i = 0; i < 40; ++i) {
        // A recast stays in the skill state and a failed roll leaves it. The branch below enters
        // the state again, so every round starts inside the skill, and so do the calls after the
        // loop.
        ai().NormalMoveThinging();
        if (p2->stateID() != StateID::NormalSkillStateID)
            p2->ChangeState(p2->normalSkillState);
        else
            ++recasts;
    }
    EXPECT_GT(recasts, 0);
    // A cast normally costs 10 KI, so 40 rounds would have emptied the pool of 100.
    EXPECT_FLOAT_EQ(p2->KI(), 100) << "no KI is lowered during the tutorial";
    // Each of these could change the state outside the tutorial; the block counter rate of 100,
    // for one, would break a guard. The skill state set up above must outlast them all.
    ai().BlockStateThinking();
    ai().CounterThinging();
    ai().StrongAtkThinging();
    ai().ChargeEnergyStateThinking(true);
    ai().MoveStateThinking();
    EXPECT_EQ(p2->stateID(), StateID::NormalSkillStateID);
    // The arguments are the combo step, whether it hit and whether it was blocked. Even a hit,
    // which otherwise chains without a roll, gives no follow-up here.
    EXPECT_FALSE(ai().AtkComboThinking(0, true, false));
    EXPECT_EQ(p2->stateID(), StateID::NormalSkillStateID);
}

TEST_F(AITest, ThinkDelayZeroActsTheNextFrameAndActionDelayHoldsTheCombo) {
    ASSERT_TRUE(StartAt(30));
    // Zero and a negative delay must both change the state in the acting frame itself; 0.5 s goes
    // through the pending change.
    for (float actionDelay : {0.0f, -1.0f, 0.5f}) {
        SCOPED_TRACE(actionDelay);
        param().melee_rate = 100;
        param().atk_combo_rate = 100;
        param().think_delay = 0;
        param().action_delay = actionDelay;
        h.Step();  // chooses the task
        EXPECT_EQ(ai().currentTask, TaskIndex::WantToAtk);
        EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
        h.Step();  // acts on it
        if (actionDelay <= 0) {
            EXPECT_EQ(p2->stateID(), StateID::AtkComboStateID);
        } else {
            EXPECT_TRUE(ai().isChangingState);
            // Frames(0.5) is 23, so this runs 20 steps, 0.444 s, and the fighter must still be
            // waiting. Four more make 0.533 s, past the delay.
            h.Step(Frames(actionDelay) - 3);
            EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
            h.Step(4);
            EXPECT_EQ(p2->stateID(), StateID::AtkComboStateID);
            EXPECT_FALSE(ai().isChangingState);
        }
        p2->ChangeState(p2->idleState);
        ai().currentTask = TaskIndex::None;
        ai().mDelayThink = -1;
        // The computer goes on thinking during this second and may well attack, which is why the
        // states, the positions, the task and the think delay are all set again afterwards.
        h.Step(Frames(1));  // a pending change has run
        p2->ChangeState(p2->idleState);
        p1->ChangeState(p1->idleState);
        p1->transform()->SetPosition({-15, kStand, 0});
        p2->transform()->SetPosition({15, kStand, 0});
        ai().currentTask = TaskIndex::None;
        ai().mDelayThink = -1;
    }
}

// The hit reaction does not cancel a pending change: when the delay runs out, the combo step
// replaces the reaction.
TEST_F(AITest, AHitDuringTheActionDelayStillEndsInTheComboStep) {
    ASSERT_TRUE(StartAt(30));
    param().action_delay = 0.3f;
    ai().currentTask = TaskIndex::WantToAtk;
    ai().mDelayThink = 0;
    h.Step();
    ASSERT_TRUE(ai().isChangingState);
    p2->ChangeState(p2->hitNormalState);
    // 0.3 s is 13.5 frames, so 14 steps run for 0.311 s, just past the action delay.
    h.Step(Frames(0.3f));
    EXPECT_EQ(p2->stateID(), StateID::AtkComboStateID);
}

TEST_F(AITest, StrongAttackStartsAtAnyDistanceWhileAttackAndCounterWalkIntoRange) {
    ASSERT_TRUE(StartAt(300));
    param().think_delay = 0;
    ai().mDelayThink = 0;
    ai().currentTask = TaskIndex::WantToStrongAtk;
    h.Step();
    EXPECT_EQ(p2->stateID(), StateID::SuperSkillStateID);

    for (TaskIndex task : {TaskIndex::WantToAtk, TaskIndex::WantToCounter}) {
        // The first pass ends in melee range, so the second needs its distance back; otherwise it
        // would act without walking.
        p2->transform()->SetPosition({p1->transform()->position().x + 300, kStand, 0});
        // Set before the change to idle, which keeps the task, so the next frame can act on it.
        ai().currentTask = task;
        p2->ChangeState(p2->idleState);
        h.Step();
        EXPECT_EQ(p2->stateID(), StateID::MoveStateID);
        // It walks toward the opponent and starts its action on reaching melee range.
        ASSERT_TRUE(h.StepUntil([&] { return p2->stateID() != StateID::MoveStateID; }, Frames(6)));
        EXPECT_EQ(p2->stateID(),
                  task == TaskIndex::WantToAtk ? StateID::AtkComboStateID : StateID::CounterStateID);
        // The change from walking to acting must come from getting inside the range of 60, not
        // from a timer.
        EXPECT_LT(ai().GetOpDistance(), param().melee_range);
        EXPECT_LT(p2->transform()->position().x - p1->transform()->position().x, 300);
    }
}

TEST_F(AITest, UltimateTaskChargesWhileTheOpponentReels) {
    ASSERT_TRUE(StartAt(200));
    SetNpcKI(100);
    ai().mDelayThink = 0;
    ai().currentTask = TaskIndex::WantToUltimateMove;
    p1->ChangeState(p1->hitNormalState);
    // Called directly, so that the decision is checked at once and no frame passes in which the
    // human's reaction could end.
    p2->currentState->CheckNextState();
    EXPECT_EQ(p2->stateID(), StateID::ChargeEnergyStateID);
    ai().currentTask = TaskIndex::WantToUltimateMove;
    p2->ChangeState(p2->idleState);
    p1->ChangeState(p1->idleState);
    p2->currentState->CheckNextState();
    EXPECT_EQ(p2->stateID(), StateID::UltimateSkillStateID);
}

TEST_F(AITest, TheLastComboStepFollowsUpOnlyWithKiAndPaysForTheUltimateFirst) {
    ASSERT_TRUE(StartAt(30));
    // Runs one end of the last combo step with the given KI and returns whether a follow-up was
    // taken and which state it led to. The pool's maximum is 200, so none of the amounts used
    // fills it.
    auto finish = [&](float ki) {
        SetNpcKI(ki, 200);
        p1->ChangeState(p1->hitHardState);
        p2->ChangeState(p2->atkComboState[3]);
        ai().currentTask = TaskIndex::WantToAtk;
        bool taken = ai().AtkComboThinking(3, true, false);
        StateID next = StateID::NullStateID;
        if (taken) {
            // The follow-up arrives as a pending change, so the new state can be read only once
            // that has run; 20 frames are the limit.
            h.StepUntil([&] { return !ai().isChangingState; }, 20);
            next = p2->stateID();
        }
        return std::make_pair(taken, next);
    };
    auto [taken, next] = finish(40);
    EXPECT_FALSE(taken) << "below 50 KI the combo ends";
    EXPECT_EQ(ai().currentTask, TaskIndex::None);
    // 60 KI pays for the teleport kick but not for the 100-KI ultimate: always the kick.
    for (int i = 0; i < 20; ++i) {
        // If the draw could still pick the ultimate at 60 KI, twenty tries would almost surely
        // show it.
        auto r = finish(60);
        ASSERT_TRUE(r.first);
        ASSERT_EQ(r.second, StateID::DashStateID);
        EXPECT_GE(p2->KI(), 0);
    }
    // With enough for both, the draw gives both.
    std::set<StateID> seen;
    for (int i = 0; i < 40; ++i) seen.insert(finish(150).second);
    EXPECT_EQ(seen, (std::set<StateID>{StateID::DashStateID, StateID::UltimateSkillStateID}));
}

// A true result means that the thinking has settled what happens next, not that the combo goes on:
// the blocked and the stopped case below return true and leave the combo.
TEST_F(AITest, EarlierComboStepsChainOnAHitAndRollOnABlockOrAMiss) {
    ASSERT_TRUE(StartAt(30));
    p2->ChangeState(p2->atkComboState[0]);
    EXPECT_TRUE(ai().AtkComboThinking(0, true, false));
    // A hit moves on to the next step within the call, with no pending change to wait for.
    EXPECT_EQ(p2->currentState, p2->atkComboState[1]);

    param().counter_block_rate = 100;
    EXPECT_TRUE(ai().AtkComboThinking(1, false, true));
    EXPECT_EQ(ai().currentTask, TaskIndex::WantToStrongAtk);
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);

    param().stop_atk_rate = 100;
    EXPECT_TRUE(ai().AtkComboThinking(1, false, false));
    EXPECT_EQ(ai().currentTask, TaskIndex::None);

    // With the stop rate at 0 a miss continues the combo too, but through a pending change, unlike
    // a hit.
    param().stop_atk_rate = 0;
    p2->ChangeState(p2->atkComboState[1]);
    EXPECT_TRUE(ai().AtkComboThinking(1, false, false));
    EXPECT_TRUE(ai().isChangingState);
    EXPECT_FALSE(ai().AtkComboThinking(1, false, false)) << "a pending change holds the thinking";
    h.StepUntil([&] { return !ai().isChangingState; }, 20);
    EXPECT_EQ(p2->currentState, p2->atkComboState[2]);
}

TEST_F(AITest, RecastAndStrongAttackDraws) {
    ASSERT_TRUE(StartAt(30));
    SetNpcKI(100, 1000);
    auto* skill = As<NPCNormalSkillState>(p2->normalSkillState);
    int recasts = 0;
    for (int i = 0; i < 400; ++i) {
        p2->ChangeState(p2->normalSkillState);
        // Entering the skill has just taken KI, so the pool is filled again before the roll and a
        // lack of KI cannot lower the count.
        SetNpcKI(100, 1000);
        ai().NormalMoveThinging();
        recasts += p2->stateID() == StateID::NormalSkillStateID;
    }
    // 240 of 400 is a recast rate of 60 percent. The standard deviation is about 10, so 45 leaves
    // room for chance but not for a rate of 50, which would give 200 at its centre.
    EXPECT_NEAR(recasts, 240, 45);
    // Without the KI for it there is no recast.
    SetNpcKI(0, 1000);
    for (int i = 0; i < 20; ++i) {
        // ChangeState enters the skill even at 0 KI; the check for enough KI belongs to the
        // recast.
        p2->ChangeState(skill);
        ai().NormalMoveThinging();
        ASSERT_EQ(p2->stateID(), StateID::IdleStateID);
        ASSERT_EQ(ai().currentTask, TaskIndex::None);
    }
    // The super skill's follow-up: the ultimate only when it may start.
    std::set<TaskIndex> seen;
    for (int i = 0; i < 20; ++i) {
        ai().StrongAtkThinging();
        seen.insert(ai().currentTask);
    }
    EXPECT_EQ(seen, std::set<TaskIndex>{TaskIndex::WantToAtk});
    SetNpcKI(500, 1000);
    // The set still holds the attack from the loop above, so what these draws have to add is the
    // ultimate.
    for (int i = 0; i < 60; ++i) {
        ai().StrongAtkThinging();
        seen.insert(ai().currentTask);
    }
    EXPECT_EQ(seen, (std::set<TaskIndex>{TaskIndex::WantToAtk, TaskIndex::WantToUltimateMove}));
}

TEST_F(AITest, ResetSkillCastsAgainWithTheOtherHandAndPaysAgain) {
    ASSERT_TRUE(StartAt(100));
    // Enough for one cast and a half: entering the skill takes 10 and leaves 5, and the second
    // cast would go to -5.
    SetNpcKI(15, 100);
    auto* skill = As<NPCNormalSkillState>(p2->normalSkillState);
    p2->ChangeState(skill);
    EXPECT_FLOAT_EQ(p2->KI(), 5);
    // Makes the cast look half done, with its projectile already out, so that the reset of both
    // values can be seen.
    skill->_runStateTime = 0.2f;
    skill->isSpawnProjectile = true;
    bool hand = skill->isLeftHand;
    skill->ResetSkill();
    EXPECT_NE(skill->isLeftHand, hand);
    // SetKI itself accepts negative values, so the floor at 0 has to come from the skill.
    EXPECT_FLOAT_EQ(p2->KI(), 0) << "never below 0";
    EXPECT_FLOAT_EQ(skill->_runStateTime, 0);
    EXPECT_FALSE(skill->isSpawnProjectile);
    EXPECT_EQ(Playing(p2), skill->isLeftHand ? "skill_multi_fireball" : "skill_multi_fireball3");
}

TEST_F(AITest, AGuardLastsItsLongestGuardTimeThenEndsTheTask) {
    ASSERT_TRUE(StartAt(200));
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);  // nothing else acts
    auto* block = As<NPCBlockState>(p2->blockState);
    block->SetBlockTime(1.5f);
    ai().currentTask = TaskIndex::WantToAtk;
    p2->ChangeState(block);
    h.Step(10);
    // A shorter time given during a guard must not shorten it. Counted from the start, 1.0 s would
    // end at about frame 45, and counted from here at about frame 55, both before the check at
    // frame 63.
    block->SetBlockTime(1.0f);
    h.Step(53);  // 1.4 s in all
    EXPECT_EQ(p2->stateID(), StateID::BlockStateID);
    // 69 frames in all are 1.533 s, just past the 1.5 s set first.
    h.Step(6);
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai().currentTask, TaskIndex::None);
}

TEST_F(AITest, ABlockedHitAtMeleeDistanceMayBreakTheGuard) {
    ASSERT_TRUE(StartAt(30));
    auto* block = As<NPCBlockState>(p2->blockState);
    // Long enough that the guard cannot end by time, so leaving it must come from the blocked hit.
    block->SetBlockTime(5);
    param().block_counter_rate = 100;
    param().atk_combo_rate = 100;
    p2->ChangeState(block);
    // Stands for a hit landing on the guard; this state needs no parameter for it. The counter
    // roll and the melee pick both happen inside the call, and the idle state is left to carry the
    // task out.
    block->ReloadState(nullptr);
    EXPECT_EQ(ai().currentTask, TaskIndex::WantToAtk);
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
}

TEST_F(AITest, AComputerComboStepChainsOnlyAfterItsAnimationHasEnded) {
    ASSERT_TRUE(StartAt(30));
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    auto* step = As<NPCAtkComboState>(p2->atkComboState[0]);
    ai().currentTask = TaskIndex::WantToAtk;
    p2->ChangeState(step);
    // Reports a hit that was not blocked. The parameter object lives only until the end of this
    // statement, so the step must take what it needs during the call.
    step->ReloadState(std::make_unique<AtkReloadParam>(true, false).get());
    int frames = 0;
    while (p2->currentState == step && frames < 200) {
        h.Step();
        ++frames;
        if (p2->currentState == step) continue;
        // Reached only in the frame that left the step. The step's run time still holds its last
        // value then, because another state has taken over.
        EXPECT_GT(step->_runStateTime, step->stateData.endTime);
    }
    EXPECT_EQ(p2->currentState, p2->atkComboState[1]);
    EXPECT_GT(frames * kDt, step->stateData.endTime);
}

TEST_F(AITest, EveryHitReactionEndsIdleWithoutATask) {
    ASSERT_TRUE(StartAt(30));
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    for (BasicState* reaction : {p2->hitNormalState, p2->hitHardState}) {
        // A task left from before the hit, so that the check for None proves the reaction cleared
        // it.
        ai().currentTask = TaskIndex::WantToCounter;
        p2->ChangeState(reaction);
        ASSERT_TRUE(h.StepUntil([&] { return p2->stateID() == StateID::IdleStateID; }, Frames(5)));
        EXPECT_EQ(ai().currentTask, TaskIndex::None);
    }
}

TEST_F(AITest, TheComputerSuperSkillEndsAtItsEndTime) {
    ASSERT_TRUE(StartAt(300));
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    auto* super = As<NPCSuperSkillState>(p2->superSkillState);
    p2->ChangeState(super);
    float endTime = super->stateData.EndTime;
    ASSERT_GT(endTime, 0);
    // Four times the end time is just a limit that keeps a stuck state from hanging the test; the
    // two checks below hold the real timing to within two frames.
    ASSERT_TRUE(h.StepUntil([&] { return p2->currentState != super; }, Frames(endTime * 4)));
    EXPECT_GT(super->_runStateTime, endTime);
    EXPECT_LT(super->_runStateTime, endTime + 2 * kDt);
    // The follow-up is a draw between these two, so either is right.
    EXPECT_TRUE(ai().currentTask == TaskIndex::WantToAtk ||
                ai().currentTask == TaskIndex::WantToUltimateMove);
}

TEST_F(AITest, AProfileIsDrawnWithFallbacksForMissingIdsAndAnEmptyTable) {
    // No profile has the middle difficulty: 0 and 2 are equally near to it, which sets up the tie.
    table.records = {Profile(4, 0), Profile(7, 2), Profile(8, 2)};
    GameData::I().SetDifficulty(GameData::I().CurrentGameMode(), GameDifficult::MEDIUM);
    drawnId = 8;
    ASSERT_TRUE(StartAt(30));
    EXPECT_TRUE(ai().hasParam);
    // A drawn id that exists is used as it is, even though profile 8 belongs to another difficulty
    // than the one set.
    EXPECT_EQ(param().id, 8);
    drawnId = 99;
    ai().InitData(p2);
    EXPECT_EQ(param().id, 4) << "the nearest difficulty's first profile, the lower on a tie";
    table.records.clear();
    ai().InitData(p2);
    // With no profile at all the computer must stand idle rather than act on the values of the
    // last one.
    EXPECT_FALSE(ai().hasParam);
    h.Step(Frames(1));
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
}

TEST_F(AITest, AComputerFighterAttacksAStandingHuman) {
    // Written to the table before StartAt, because the profile is drawn while the fight is being
    // set up.
    table.records[0].melee_rate = 80;
    table.records[0].atk_combo_rate = 100;
    table.records[0].think_delay = 0.4f;
    table.records[0].action_delay = 0.1f;
    ASSERT_TRUE(StartAt(200));
    SetNpcKI(100);
    int hp = p1->HP();
    std::set<StateID> seen;
    // About eight seconds, enough to walk in from 200 to the melee range of 60 and land a hit. The
    // states are collected frame by frame, since either may be over by the end.
    for (int i = 0; i < Frames(8); ++i) {
        h.Step();
        seen.insert(p2->stateID());
    }
    EXPECT_TRUE(seen.count(StateID::MoveStateID));
    EXPECT_TRUE(seen.count(StateID::AtkComboStateID));
    EXPECT_LT(p1->HP(), hp);
}

}  // namespace
