// The fighter's action states on two real fighters in a small battle: the input hubs, the dash
// and its teleport kick, guard, counter and charge, the combo, the KI blast, the strong attack,
// the hit reactions and death.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "fighters/move/FighterMoveController2D.h"
#include "fighters/states/CharacterAtkComboState.h"
#include "fighters/states/CharacterBlockState.h"
#include "fighters/states/CharacterChargeEnergyState.h"
#include "fighters/states/CharacterCounterState.h"
#include "fighters/states/CharacterDashState.h"
#include "fighters/states/CharacterDeadState.h"
#include "fighters/states/CharacterHitHardState.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "fighters/states/CharacterMoveState.h"
#include "fighters/states/CharacterNormalSkillState.h"
#include "fighters/states/CharacterSuperSkillState.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

// These tests put p1 and p2 into chosen states with ChangeState, set input flags or deliver a
// HitData by hand, then advance the battle with h.Step and read the state objects' own fields. A
// state can do work on entry, such as paying KI, teleporting or choosing an animation, so many
// checks come straight after ChangeState with no step between. Timed checks turn seconds into
// frames with this frame time: a state that leaves on the first frame past T lasts int(T / kDt) +
// 1 frames, so 0.4 s gives 18 + 1 = 19.
constexpr float kDt = 1.0f / 45.0f;

class StatesTest : public ::testing::Test, public fightertest::BattleFixture {
  protected:
    // Writes the player's record, which p1->KI() reads back. No limit is applied here, so tests
    // that need a full or larger pool set TotalMaxKi themselves.
    void SetKI(float ki) { player->TotalKI = ki; }
};

// Each case holds its buttons only around one direct CheckNextState call, so no frame runs and the
// result is the choice of that single check.
TEST_F(StatesTest, IdlePicksTheFirstActionOfItsPriorityList) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* what;
        // Pointers to Controller's bool members, so a case can list any set of buttons and the
        // loop can raise and clear them by name.
        std::vector<bool Controller::*> buttons;
        float ki;
        StateID expected;
    } cases[] = {
        {"block before attack", {&Controller::blockHold, &Controller::attack}, 50, StateID::BlockStateID},
        {"dash without KI stops the list", {&Controller::dash, &Controller::attack}, 0, StateID::IdleStateID},
        {"refused ultimate falls through",
         {&Controller::ultimate, &Controller::attack},
         0,
         StateID::AtkComboStateID},
        {"ki blast", {&Controller::ki}, 50, StateID::NormalSkillStateID},
        {"charge", {&Controller::charge}, 50, StateID::ChargeEnergyStateID},
    };
    for (const Case& c : cases) {
        // Returns to idle before each case, because the previous case may have left the fighter in
        // an attack, guard or charge state.
        p1->ChangeState(p1->idleState);
        SetKI(c.ki);
        for (auto b : c.buttons) in1->*b = true;
        p1->currentState->CheckNextState();
        // Cleared before the next case, otherwise a held button would join the next case's buttons
        // and could win the priority list.
        for (auto b : c.buttons) in1->*b = false;
        EXPECT_EQ(p1->stateID(), c.expected) << c.what;
    }
}

TEST_F(StatesTest, IdleLiftsAFighterBelowTheGroundAndMoveEndsWhenTheStickIsReleased) {
    ASSERT_TRUE(Start());
    // The fighter is parked in the null state while it is moved, so the lift from y = -3 to 5 can
    // only come from entering idle.
    p1->ChangeState(p1->nullState);
    p1->transform()->SetPosition({-40, -3, 0});
    p1->ChangeState(p1->idleState);
    EXPECT_FLOAT_EQ(p1->transform()->position().y, 5);

    in1->moveX = 1;
    h.Step();
    EXPECT_EQ(p1->stateID(), StateID::MoveStateID);
    in1->moveX = 0;
    h.Step();
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

TEST_F(StatesTest, MovingVerticallyTowardTheOpponentIsFaster) {
    // The opponent starts above the fighter, so up is the direction toward it and down the
    // direction away.
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-40, 100, 0}, {40, 200, 0}));
    float vy = p1->currentPowerData().moveSpd.y;
    // The velocity closes the gap to its target by a factor of min(1, dt x 20) each frame.
    constexpr int kFrames = 4;
    // With dt x 20 = 0.444, each frame leaves 0.556 of the gap, so four frames leave 0.556^4 =
    // 0.095 and the velocity has reached about 0.905 of its target.
    float reached = 1 - std::pow(1 - std::min(1.0f, kDt * 20), static_cast<float>(kFrames));
    for (float stick : {1.0f, -1.0f}) {
        p1->transform()->SetPosition({-40, 150, 0});
        p1->ChangeState(p1->moveState);
        // The formula for the reached share assumes a start from rest, so the speed left over from
        // the upward pass must be cleared before the downward one.
        As<CharacterMoveState>(p1->moveState)->_velocity = {0, 0};
        in1->moveY = stick;
        h.Step(kFrames);
        // The bonus is a flat 50 added to the level's vertical speed, and only toward the
        // opponent; moving away uses the plain speed.
        float target = stick > 0 ? vy + 50 : -vy;  // the opponent is above
        EXPECT_NEAR(As<CharacterMoveState>(p1->moveState)->_velocity.y, target * reached, 0.5f) << stick;
    }
    in1->moveY = 0;
}

TEST_F(StatesTest, TheTeleportKickNeedsFiftyKiAndAnOpponentReelingFromAHardHit) {
    ASSERT_TRUE(Start());
    auto* dash = As<CharacterDashState>(p1->dashState);
    HitData hard(HitType::Hard, 1);
    // Long enough to keep the opponent in its heavy reaction for the whole kick, which lasts less
    // than half a second.
    hard.stunTime = 5;
    // The two values straddle the limit: 49 falls back to a plain dash, while exactly 50 already
    // buys the kick.
    for (float ki : {49.0f, 50.0f}) {
        p1->ChangeState(p1->idleState);
        p2->ChangeState(p2->idleState);
        p2->OnGetHit(hard, {});
        ASSERT_EQ(p2->stateID(), StateID::HitHardStateID);
        SetKI(ki);
        // Read after the setup hit has landed, so the later difference holds the kick's damage
        // alone.
        int hp = p2->HP();
        p1->ChangeState(p1->dashState);
        EXPECT_EQ(dash->useTeleportAttack, ki >= 50) << ki;
        if (ki < 50) {
            EXPECT_FLOAT_EQ(p1->KI(), ki - dash->stateData.KiCost);
            continue;
        }
        EXPECT_FLOAT_EQ(p1->KI(), 0);  // exactly 50, not the dash's cost
        // No frame has run since ChangeState, so the closeness checked next proves that entering
        // the dash itself moves the fighter beside its opponent.
        engine::Vec3 op = p2->transform()->position();
        EXPECT_NEAR(p1->transform()->position().x, op.x, 2.5f);
        EXPECT_NEAR(p1->transform()->position().y, op.y, 4.0f);
        int frames = 0;
        // The frame limit turns a dash that never ends into a failed count instead of an endless
        // loop.
        while (p1->stateID() == StateID::DashStateID && frames < 100) {
            h.Step();
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(0.4f / kDt) + 1);  // the first frame past 0.4 s
        // The kick borrows the fourth combo step's damage, and an exact match also shows that it
        // connects once, not on several frames.
        EXPECT_EQ(hp - p2->HP(), p1->GetHitData(HitDataIndexName::ATK_COMBO_4)->dame);
    }
}

TEST_F(StatesTest, AKickFromAboveUsesTheDownwardKick) {
    ASSERT_TRUE(Start());
    HitData hard(HitType::Hard, 1);
    hard.stunTime = 5;
    // The opponent must already be reeling when the dash is entered, because the choice between
    // kick and plain dash is made on entry.
    p2->OnGetHit(hard, {});
    SetKI(100);
    p1->ChangeState(p1->dashState);
    // Put the kicker well above the opponent before its first frame.
    engine::Vec3 op = p2->transform()->position();
    p1->transform()->SetPosition({op.x, op.y + 30, 0});
    // Runs the state's update alone, without a full battle frame, so nothing else moves either
    // fighter between the placement above and the choice of animation.
    p1->currentState->ExcuseState();
    EXPECT_EQ(Playing(p1), "basic_attack_kick_03");
}

TEST_F(StatesTest, APlainDashEndsOnTheFirstFramePastItsEndTime) {
    ASSERT_TRUE(Start());
    // Enough KI for the kick, but the opponent is not reeling, so the dash must stay plain.
    SetKI(50);
    p1->ChangeState(p1->dashState);
    auto* dash = As<CharacterDashState>(p1->dashState);
    ASSERT_FALSE(dash->useTeleportAttack);
    // The dash starts at half of its configured speed; the positive sign points to the opponent on
    // the right.
    EXPECT_FLOAT_EQ(dash->_forceVector.x, 0.5f * dash->stateData.speed);
    float x0 = p1->transform()->position().x;
    int frames = 0;
    while (p1->stateID() == StateID::DashStateID && frames < 100) {
        h.Step();
        ++frames;
    }
    // The exit needs the clock to pass endTime, so the dash outlasts the whole frames that fit in
    // it by one.
    EXPECT_EQ(frames, static_cast<int>(dash->stateData.endTime / kDt) + 1);
    EXPECT_GT(p1->transform()->position().x, x0);
}

TEST_F(StatesTest, ABlockedHitSlidesTheGuardAndShowsGuardSuccess) {
    ASSERT_TRUE(Start());
    // Guard has to stay held through the whole slide, since the state returns to idle on the first
    // frame without it.
    in1->blockHold = true;
    p1->ChangeState(p1->blockState);
    auto* block = As<CharacterBlockState>(p1->blockState);
    // SetForce halves both values: a push of 400 for 0.4 s becomes a slide of 200 for 0.2 s.
    block->SetForce({400, 0}, 0.4f);
    EXPECT_FLOAT_EQ(block->hitSpeed.x, 200);
    EXPECT_FLOAT_EQ(block->hitTime, 0.2f);
    float x0 = p1->transform()->position().x;
    h.Step();
    EXPECT_NEAR(p1->transform()->position().x - x0, -200 * kDt, 1e-3f);  // away from the opponent on the right
    // The frame moves the body first and brakes afterwards: it travels 200 / 45 = 4.44 units at
    // full speed, then loses 10 x 200 / 45 = 44.4 and is left with 155.6.
    EXPECT_NEAR(block->hitSpeed.x, 200 - 10 * 200 * kDt, 1e-3f);
    EXPECT_EQ(Playing(p1), "guard_success");
    // 22 + 1 = 23 more frames last 0.511 s, just past the half second for which the success
    // animation is held.
    h.Step(static_cast<int>(0.5f / kDt) + 1);
    EXPECT_EQ(Playing(p1), "guard");
    // The timer may run slightly below zero on its last frame, so any value at or below zero
    // counts as finished.
    EXPECT_FLOAT_EQ(block->hitTime <= 0 ? 0.0f : block->hitTime, 0.0f);
    in1->blockHold = false;
    h.Step();
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

TEST_F(StatesTest, TheCounterDashLosesItsFrictionShareEveryFrame) {
    // The fighters stand 400 apart, which leaves the dash room to run until its own end time.
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-200, kStand, 0}, {200, kStand, 0}));
    p1->ChangeState(p1->counterState);
    auto* c = As<CharacterCounterState>(p1->counterState);
    // The flag that lets a hit be countered is raised on entry and has to be down again once the
    // state is left.
    EXPECT_TRUE(p1->canCounterAtk);
    float speed = c->stateData.spd;
    for (int i = 0; i < 3; ++i) {
        h.Step();
        // The friction is a plain factor applied once a frame and not scaled by dt, so after three
        // frames the speed is spd x friction^3 and the slowdown depends on the frame rate.
        speed *= c->stateData.friction;
        EXPECT_FLOAT_EQ(c->_counterSpeed, speed);
    }
    // Starts at 3 because the loop above has already used three frames of the state's time.
    int frames = 3;
    while (p1->stateID() == StateID::CounterStateID && frames < 200) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(c->stateData.endTime / kDt) + 1);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
    EXPECT_FALSE(p1->canCounterAtk);
}

TEST_F(StatesTest, ChargingWaitsThenFillsTheKiPoolAndStops) {
    auto lv = Level("ember_1");
    // Set before Start, so the fighter is built on a level with a known fill rate.
    lv->chargeEnergyData.recoverySpd = 20;
    ASSERT_TRUE(Start({lv}, Levels({"ember_1"})));
    player->TotalMaxKi = 100;
    SetKI(95);
    in1->charge = true;
    p1->ChangeState(p1->chargeEnergyState);
    auto* charge = As<CharacterChargeEnergyState>(p1->chargeEnergyState);
    h.StepUntil([&] { return charge->isActiveCharge; });
    // The frame that ends the wait only switches the flow on; the first KI arrives in the frame
    // after it.
    EXPECT_FLOAT_EQ(p1->KI(), 95);
    // At 20 KI a second a frame adds 0.444, so 11 frames give 4.89 and the twelfth passes the
    // missing 5; the thirteenth sets isMaxKi.
    int frames = 0;
    while (!charge->isMaxKi && frames < 100) {
        h.Step();
        ++frames;
    }
    // 5 KI at 20 a second: 0.25 s of flow, and the frame after the pool is full notices it.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(0.25f / kDt)) + 1);
    // Twelve frames would add 5.33 KI, so the pool is cut off at its maximum.
    EXPECT_FLOAT_EQ(p1->KI(), 100);
    // A full pool does not end the state by itself; releasing the button does, as the next frame
    // shows.
    EXPECT_EQ(p1->stateID(), StateID::ChargeEnergyStateID);
    in1->charge = false;
    h.Step();
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

// The button is never held here. The state looks at it only after the opening wait, so a short tap
// still costs the fighter the whole wait before it returns to idle.
TEST_F(StatesTest, ReleasingChargeDuringTheWaitKeepsTheFighterCharging) {
    ASSERT_TRUE(Start());
    SetKI(10);
    p1->ChangeState(p1->chargeEnergyState);
    h.Step();
    EXPECT_EQ(p1->stateID(), StateID::ChargeEnergyStateID);
    h.StepUntil([&] { return p1->stateID() != StateID::ChargeEnergyStateID; }, 100);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

TEST_F(StatesTest, AFullPoolTransformsTheFighterOnlyWithAHundredKiAndBelowTheTopLevel) {
    ASSERT_TRUE(Start(Levels({"ember_1", "ember_2"}), Levels({"ember_1"})));
    auto* charge = As<CharacterChargeEnergyState>(p1->chargeEnergyState);
    // A full pool below 100 cannot pay.
    player->TotalMaxKi = 90;
    SetKI(90);
    // Both the payment and the full-pool check happen on entry, so the results are read with no
    // frame in between.
    p1->ChangeState(p1->chargeEnergyState);
    EXPECT_EQ(p1->currentPowerLevel, 0);
    EXPECT_TRUE(charge->isMaxKi);
    EXPECT_FLOAT_EQ(p1->KI(), 90);

    player->TotalMaxKi = 150;
    SetKI(150);
    p1->ChangeState(p1->idleState);
    p1->ChangeState(p1->chargeEnergyState);
    // Entry takes 100 of the 150 KI and raises the level index from 0 to 1, leaving 50.
    EXPECT_EQ(p1->currentPowerLevel, 1);
    EXPECT_FLOAT_EQ(p1->KI(), 50);
    // currentPowerData() already refers to the new level at this point, so the wait is the new
    // level's transform time, not the old one's.
    EXPECT_FLOAT_EQ(charge->waitTime, p1->currentPowerData().chargeEnergyData.tranformTime);
    EXPECT_EQ(Playing(p1), "idle");

    // At the top level a full pool gains nothing.
    SetKI(p1->maxKI());
    // Charging has to be left and entered again, because the transformation is decided on entry.
    // Index 1 is the last of the two levels given to Start.
    p1->ChangeState(p1->idleState);
    p1->ChangeState(p1->chargeEnergyState);
    EXPECT_EQ(p1->currentPowerLevel, 1);
    EXPECT_TRUE(charge->isMaxKi);
}

TEST_F(StatesTest, ComboStepsBufferTheNextStepAfterTheWindowAndALandedStepGivesFiveKi) {
    // At 200 units apart the punch cannot reach, so the only hit report the step receives is the
    // one this test sends.
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-100, kStand, 0}, {100, kStand, 0}));
    auto* step0 = As<CharacterAtkComboState>(p1->atkComboState[0]);
    p1->ChangeState(p1->atkComboState[0]);
    Press(in1, &Controller::attack);  // before the window: nothing buffered
    EXPECT_EQ(step0->_nextState, nullptr);
    // The buffer opens only once the step's clock is strictly past changeTime; a press before that
    // is lost, not remembered.
    h.StepUntil([&] { return step0->_runStateTime > step0->stateData.changeTime; });
    in1->attack = true;
    h.Step();
    in1->attack = false;
    EXPECT_EQ(step0->_nextState, p1->atkComboState[1]);
    // A hit report drops what was buffered.
    AtkReloadParam landed(true, false);
    // The report marks the step as landed and clears the buffered step. No button is pressed after
    // it, so the fighter ends in idle and not in the second step.
    p1->currentState->ReloadState(&landed);
    EXPECT_EQ(step0->_nextState, nullptr);
    // Set after the hit report, yet the KI still grows from 20 to 25. The reward is therefore paid
    // later in the step, not at the moment of the report.
    SetKI(20);
    h.StepUntil([&] { return p1->currentState != step0; }, 200);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
    EXPECT_FLOAT_EQ(p1->KI(), 25);
}

TEST_F(StatesTest, TheLastComboStepBuffersGuardNotAnotherAttack) {
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-100, kStand, 0}, {100, kStand, 0}));
    // Index 3 is the last step, so there is no further attack to buffer and only other actions can
    // follow.
    auto* step3 = As<CharacterAtkComboState>(p1->atkComboState[3]);
    p1->ChangeState(p1->atkComboState[3]);
    h.StepUntil([&] { return step3->_runStateTime > step3->stateData.changeTime; });
    Press(in1, &Controller::attack);
    EXPECT_EQ(step3->_nextState, nullptr);
    // Guard stays held until the step has ended, because a guard state entered without the button
    // would fall back to idle on its next frame.
    in1->blockHold = true;
    h.Step();
    EXPECT_EQ(step3->_nextState, p1->blockState);
    h.StepUntil([&] { return p1->currentState != step3; }, 200);
    EXPECT_EQ(p1->stateID(), StateID::BlockStateID);
    in1->blockHold = false;
}

TEST_F(StatesTest, KiBlastsAlternateTheirHands) {
    ASSERT_TRUE(Start());
    SetKI(80);
    std::vector<std::string> played;
    for (int i = 0; i < 2; ++i) {
        // Passing through idle between the blasts shows that the state object remembers which hand
        // is next even after it has been left.
        p1->ChangeState(p1->idleState);
        p1->ChangeState(p1->normalSkillState);
        played.push_back(Playing(p1));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"skill_multi_fireball3", "skill_multi_fireball"}));
    // Each entry pays the cost once, so two blasts take twice kiCost although no frame has run.
    EXPECT_FLOAT_EQ(p1->KI(), 80 - 2 * p1->currentPowerData().normalMoveData.kiCost);
}

TEST_F(StatesTest, TheStrongAttackRushSlowsNearTheOpponent) {
    struct Case {
        float gap;
        // Factor applied to spdMax when the rush starts: full speed at 100 units, a fifth at 18,
        // and no push at 4, where the fighters already touch.
        float factor;
    } cases[] = {{100, 1}, {18, 0.2f}, {4, 0}};
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        p2->transform()->SetPosition(p1->transform()->position() + engine::Vec3{c.gap, 0, 0});
        p1->ChangeState(p1->superSkillState);
        auto* s = As<CharacterSuperSkillState>(p1->superSkillState);
        EXPECT_FLOAT_EQ(s->_pushSpeed, s->stateData.spdMax * c.factor) << c.gap;
        // Leaves the state so that the next case enters it afresh and works out the push speed for
        // its own gap.
        p1->ChangeState(p1->nullState);
    }
}

TEST_F(StatesTest, ABlockedStrongAttackHitRestartsItsClockButALandedOneDoesNot) {
    ASSERT_TRUE(Start());
    p1->ChangeState(p1->superSkillState);
    auto* s = As<CharacterSuperSkillState>(p1->superSkillState);
    // Gives the clock a value above zero, without which the restart could not be told from a clock
    // that never ran.
    h.Step(5);
    SuperSkillReloadParam skillNotice(0, true, false, false);
    // ReloadState tells its callers apart by the type of the parameter: the skill's own notice
    // leaves hitSth and the clock alone, while a blocked attack report sets the flag and returns
    // the clock to zero.
    s->ReloadState(&skillNotice);
    EXPECT_FALSE(s->hitSth);
    EXPECT_GT(s->_runStateTime, 0);
    AtkReloadParam blocked(false, true);
    s->ReloadState(&blocked);
    EXPECT_TRUE(s->hitSth);
    EXPECT_FLOAT_EQ(s->_runStateTime, 0);
}

TEST_F(StatesTest, ALightHitPushesAwayFasterOnEntryThanOnARepeat) {
    ASSERT_TRUE(Start());
    HitData hit(HitType::Normal, 1);
    hit.pushVector = {300, 0};
    hit.moveTime = 0.3f;
    hit.stunTime = 0.5f;
    p2->OnGetHit(hit, {});
    auto* s = As<CharacterHitNormalState>(p2->hitNormalState);
    // Entering the reaction multiplies the push by 1.5, 300 x 1.5 = 450; a second hit during the
    // reaction uses the plain 300.
    EXPECT_FLOAT_EQ(s->_hitSpeed, 450);
    EXPECT_FLOAT_EQ(s->hitDirection.x, 1);  // the opponent is on the left
    // Ten frames are 0.22 s, inside the 0.5 s stun, so the second hit finds the fighter still
    // reeling.
    h.Step(10);
    p2->OnGetHit(hit, {});
    EXPECT_FLOAT_EQ(s->_hitSpeed, 300);
    // Gets up once the stun time has passed since the last hit.
    int frames = 0;
    while (p2->stateID() == StateID::HitNormalStateID && frames < 200) {
        h.Step();
        ++frames;
    }
    // Counted from the second hit: 0.5 s holds 22 whole frames, so the fighter rises on the 23rd.
    // Without a restart it would rise ten frames earlier.
    EXPECT_EQ(frames, static_cast<int>(0.5f / kDt) + 1);
    EXPECT_EQ(p2->stateID(), StateID::IdleStateID);
}

TEST_F(StatesTest, AnUltimatePushHitPlaysTheStunInALoop) {
    ASSERT_TRUE(Start());
    HitData hit(HitType::Normal, 1);
    // The animation follows the hit's index and not its type, so a Normal hit with this index
    // shows the stun instead of the light reaction.
    hit.index = HitDataIndexName::ULTIMATE_MOVE_2;
    hit.stunTime = 1;
    p2->OnGetHit(hit, {});
    EXPECT_EQ(Playing(p2), "stun");
}

TEST_F(StatesTest, AHeavyHitBouncesOffTheStageWall) {
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {400, 80, 0}, {470, 80, 0}));
    HitData hit(HitType::Hard, 1);
    hit.pushVector = {600, 0};
    hit.moveTime = 1;
    // The stun outlasts the 60 frames (1.33 s) allowed below, so the fighter is still in the heavy
    // reaction when the bounce is looked for.
    hit.stunTime = 2;
    p2->OnGetHit(hit, {});
    auto* s = As<CharacterHitHardState>(p2->hitHardState);
    EXPECT_FLOAT_EQ(s->hitDirection.x, 1);
    h.StepUntil([&] { return s->hitDirection.x < 0; }, 60);
    // Only the sign of the horizontal direction turns over at the wall; its size stays 1.
    EXPECT_FLOAT_EQ(s->hitDirection.x, -1);
}

TEST_F(StatesTest, KilledInTheAirABodyThatFacedLeftDriftsAwayWhileFalling) {
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-40, 200, 0}, {40, 200, 0}));
    // The computer's fighter faces left (its opponent is on its left).
    p2->UpdateFacingEnemy();
    ASSERT_FALSE(p2->isFacingRight);
    p2->ChangeState(p2->deadState);
    auto* d = As<CharacterDeadState>(p2->deadState);
    EXPECT_FLOAT_EQ(d->_velocity.x, 500);
    h.Step();
    // The drift slows by 300 a second, 6.67 in one frame, while the fall gains 1500 a second, 33.3
    // in one frame.
    EXPECT_NEAR(d->_velocity.x, 500 - 300 * kDt, 0.01f);
    EXPECT_NEAR(d->_velocity.y, -1500 * kDt, 0.01f);
    h.StepUntil([&] { return d->childDetached; }, 300);
    ASSERT_TRUE(d->childDetached);
    EXPECT_LT(p2->transform()->position().y, CharacterDeadState::kRestHeight);
    EXPECT_GT(p2->transform()->position().x, 40);  // drifted away from the opponent
    // Taken once the body has been detached: it is then a root object of its own and can be hidden
    // apart from the fighter.
    engine::GameObject* body = d->child->gameObject();
    EXPECT_EQ(body->transform()->parent(), nullptr);
    h.Step(static_cast<int>(2.0f / kDt) + 2);  // the computer's body goes 2 s after it rests
    EXPECT_FALSE(body->activeSelf());

    // Facing right: straight down, and the human's body stays.
    p1->ChangeState(p1->deadState);
    auto* d1 = As<CharacterDeadState>(p1->deadState);
    // Taken after entry, so any sideways drift during the fall would show in the comparison after
    // landing.
    float x1 = p1->transform()->position().x;
    h.Step();
    EXPECT_FLOAT_EQ(d1->_velocity.x, 0);
    h.StepUntil([&] { return d1->childDetached; }, 300);
    ASSERT_TRUE(d1->childDetached);
    EXPECT_FLOAT_EQ(p1->transform()->position().x, x1);
    // 112 frames are about 2.5 s, longer than the 2 s after which the computer's body disappears.
    h.Step(static_cast<int>(2.5f / kDt));
    EXPECT_TRUE(d1->child->gameObject()->activeSelf());
}

TEST_F(StatesTest, LandingInAHeavyKnockBackSlamsTheBodyAndCutsTheSlide) {
    // Struck from above: the push goes down and away.
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-40, 80, 0}, {40, 40, 0}));
    HitData hit(HitType::Hard, 1);
    hit.pushVector = {300, 300};
    // Without friction the slide keeps its speed, so the change measured at the end comes from the
    // landing alone.
    hit.friction = 0;
    hit.moveTime = 3;
    hit.stunTime = 4;
    p2->OnGetHit(hit, {});
    auto* s = As<CharacterHitHardState>(p2->hitHardState);
    // A horizontal direction of zero marks the slam: the body has reached the ground and stopped
    // travelling sideways.
    ASSERT_TRUE(h.StepUntil([&] { return s->hitDirection.x == 0; }, 200));
    EXPECT_EQ(Playing(p2), "die");
    float speed = s->_hitSpeed;
    h.Step(static_cast<int>(0.37f / kDt) + 2);
    // The cut to a tenth comes a moment after the slam, not with it; 16 + 2 = 18 frames are 0.4 s,
    // just past the 0.37 s delay.
    EXPECT_FLOAT_EQ(s->_hitSpeed, speed / 10);
}

}  // namespace
