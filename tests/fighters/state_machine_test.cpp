// The fighter state machine: ChangeState and the forced-state queue, the per-frame driver, the
// state set and its level data, and the notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// Points to the log of the running test and is null outside one. States can outlive that log
// during teardown, so a note without a target is dropped.
std::vector<std::string>* gLog = nullptr;

/// A state that writes what happens to it into the test's log, with optional hooks.
class ProbeState : public BasicState {
  public:
    ProbeState(StateID id, std::string name) : BasicState(id), mName(std::move(name)) {}
    // The hooks run after the note is written. A state change made inside a hook therefore appears
    // in the log below the entry that caused it.
    std::function<void()> onEnter, onExcuse;
    void LoadData() override { Note("Load"); }
    void CheckNextState() override { Note("Check"); }
    void ExcuseState() override {
        Note("Excuse");
        if (onExcuse) onExcuse();
    }
    void EnterState() override {
        Note("Enter");
        if (onEnter) onEnter();
    }
    void ExitState() override { Note("Exit"); }

  private:
    void Note(const char* what) {
        if (gLog) gLog->push_back(std::string(what) + " " + mName);
    }
    std::string mName;
};

// Counts how often the driver asks for input and leaves the snapshot untouched, so no button can
// steer the states.
class CountingController : public Controller {
  public:
    int updates = 0;
    void UpdateInput() override { ++updates; }
};

// A fighter whose states are all probes. It also records the alerts it receives, so a test looks
// at b.alerts to learn what a's changes told the opponent.
class ProbeFighter : public BaseCharacter {
  public:
    std::vector<StateID> alerts;
    void MakeFSM() override { BuildStateSet(); }
    void AlertAI(StateID id) override { alerts.push_back(id); }
    // The cast holds because CreateState below makes nothing but ProbeState objects.
    ProbeState* probe(BasicState* s) { return static_cast<ProbeState*>(s); }

  protected:
    std::unique_ptr<BasicState> CreateState(StateSlot slot, int comboStep) override {
        // The slot's number is the index, so the names must stay in the order of StateSlot. They
        // are also what tells slots with the same state id apart in the log, such as teleport and
        // dash.
        static const char* names[] = {"null",   "idle",     "move",  "combo0",    "combo1",  "combo2",
                                      "combo3", "teleport", "dash",  "block",     "counter", "charge",
                                      "normal", "ultimate", "super", "hitNormal", "hitHard", "dead",
                                      "win",    "jumpOut",  "jumpIn"};
        (void)comboStep;
        return std::make_unique<ProbeState>(SlotStateID(slot), names[static_cast<int>(slot)]);
    }
};

class StateMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is connected before the fighters exist, so their states have somewhere to write
        // from the start; whatever the setup itself produces is cleared at the end.
        gLog = &log;
        for (ProbeFighter** f : {&a, &b}) {
            *f = engine::GameObject::Create("Fighter")->AddComponent<ProbeFighter>();
            (*f)->MakeFSM();
        }
        sideA->CharacterList.emplace_back(a);
        sideB->CharacterList.emplace_back(b);
        // Each side is one fighter's own and the other one's opponent. Both links are needed
        // before a state change, since the alert reaches the opponent through its side.
        a->BattleInfo = b->_opponent = sideA;
        b->BattleInfo = a->_opponent = sideB;
        log.clear();
    }
    // The members are destroyed in reverse order, so the log goes before the harness. The global
    // pointer is cleared here so that it does not point at a dead log in the meantime.
    void TearDown() override { gLog = nullptr; }

    testsupport::Harness h;
    std::vector<std::string> log;
    std::shared_ptr<BattleSide> sideA = std::make_shared<BattleSide>(),
                                sideB = std::make_shared<BattleSide>();
    ProbeFighter* a = nullptr;
    ProbeFighter* b = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(StateMachineTest, StateSetHasItsIdsAndStartsInTheNullState) {
    EXPECT_EQ(a->currentState, a->nullState);
    EXPECT_TRUE(a->mForceStates.empty());
    // Ids are not unique: teleport shares the dash id, all combo steps share one, and the dead and
    // win states carry the null id. Code that must tell these apart has to compare the state
    // pointers.
    std::pair<BasicState*, StateID> expected[] = {{a->nullState, StateID::NullStateID},
                                                  {a->idleState, StateID::IdleStateID},
                                                  {a->moveState, StateID::MoveStateID},
                                                  {a->atkComboState[0], StateID::AtkComboStateID},
                                                  {a->atkComboState[3], StateID::AtkComboStateID},
                                                  {a->teleportState, StateID::DashStateID},
                                                  {a->dashState, StateID::DashStateID},
                                                  {a->blockState, StateID::BlockStateID},
                                                  {a->counterState, StateID::CounterStateID},
                                                  {a->chargeEnergyState, StateID::ChargeEnergyStateID},
                                                  {a->normalSkillState, StateID::NormalSkillStateID},
                                                  {a->ultimateSkillState, StateID::UltimateSkillStateID},
                                                  {a->superSkillState, StateID::SuperSkillStateID},
                                                  {a->hitNormalState, StateID::HitNormalStateID},
                                                  {a->hitHardState, StateID::HitHardStateID},
                                                  {a->deadState, StateID::NullStateID},
                                                  {a->winState, StateID::NullStateID},
                                                  {a->jumpInState, StateID::AssitJumpInID},
                                                  {a->jumpOutState, StateID::AssitJumpOutID}};
    for (auto [state, id] : expected) {
        // This stops the test on a missing state, because the next line reads through the pointer.
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->ID(), id) << ToString(id);
    }
    // Every slot is its own object, made once.
    EXPECT_NE(a->atkComboState[0], a->atkComboState[1]);
    EXPECT_NE(a->teleportState, a->dashState);

    // Twelve states load data, in this fixed order, with super ahead of counter, normal and
    // ultimate. The null, block, charge, hit, dead, win and jump states are not asked to.
    a->LoadStateData();
    EXPECT_EQ(log, (Log{"Load idle", "Load move", "Load combo0", "Load combo1", "Load combo2", "Load combo3",
                        "Load teleport", "Load dash", "Load super", "Load counter", "Load normal",
                        "Load ultimate"}));
}

TEST_F(StateMachineTest, ChangeStateExitsEntersAndAlertsTheOpponent) {
    a->ChangeState(a->idleState);
    EXPECT_EQ(a->currentState, a->idleState);
    EXPECT_EQ(a->stateID(), StateID::IdleStateID);
    // The old state exits before the new one enters, and even the null state gets its exit call.
    EXPECT_EQ(log, (Log{"Exit null", "Enter idle"}));
    EXPECT_EQ(b->alerts, (std::vector<StateID>{StateID::IdleStateID}));
    EXPECT_TRUE(a->alerts.empty());

    // No "same state" test: the current state is left and entered again.
    log.clear();
    a->ChangeState(a->idleState);
    EXPECT_EQ(log, (Log{"Exit idle", "Enter idle"}));

    // A change made while entering runs to its end first; the opponent then hears the state
    // that is current.
    a->probe(a->moveState)->onEnter = [&] { a->ChangeState(a->blockState); };
    log.clear();
    b->alerts.clear();
    a->ChangeState(a->moveState);
    EXPECT_EQ(log, (Log{"Exit idle", "Enter move", "Exit move", "Enter block"}));
    EXPECT_EQ(a->currentState, a->blockState);
    // The inner change alerts with block first. When the outer one resumes, it reports the current
    // state rather than its own target, so block is heard twice and move not at all.
    EXPECT_EQ(b->alerts, (std::vector<StateID>{StateID::BlockStateID, StateID::BlockStateID}));

    // An empty enemy side has nobody to alert.
    sideB->CharacterList.clear();
    a->ChangeState(a->idleState);
    EXPECT_EQ(a->currentState, a->idleState);
}

TEST_F(StateMachineTest, ForcedStatesReplaceTargetsThatAreNotHitStates) {
    a->ChangeState(a->idleState);
    log.clear();
    BasicState* A = a->blockState;
    BasicState* B = a->counterState;
    // A is entered at once and only B waits in the queue.
    a->SwitchToMultipleState({A, B});
    EXPECT_EQ(a->currentState, A);
    EXPECT_EQ(log, (Log{"Exit idle", "Enter block"}));  // the null state is never entered
    EXPECT_EQ(a->mForceStates, (std::vector<BasicState*>{B}));

    // A hit passes the queue by and keeps B for later.
    a->ChangeState(a->hitHardState);
    // A hit has to show immediately, so a hit target neither takes B from the queue nor is
    // replaced by it.
    EXPECT_EQ(a->currentState, a->hitHardState);
    EXPECT_EQ(a->mForceStates.size(), 1u);
    a->ChangeState(a->hitNormalState);
    EXPECT_EQ(a->currentState, a->hitNormalState);

    // The next ordinary change enters B instead, the one after that enters its own target.
    a->ChangeState(a->idleState);
    // The request was idle, but the waiting B took its place. The idle request is lost, not
    // postponed, as the next change to move shows.
    EXPECT_EQ(a->currentState, B);
    EXPECT_TRUE(a->mForceStates.empty());
    a->ChangeState(a->moveState);
    EXPECT_EQ(a->currentState, a->moveState);

    // An empty list leaves the fighter in the null state; ClearForceState empties the queue.
    a->SwitchToMultipleState({});
    EXPECT_EQ(a->currentState, a->nullState);
    EXPECT_TRUE(a->mForceStates.empty());
    a->SwitchToMultipleState({A, B, a->idleState});
    // A is already current, and B and idle are waiting. Once they are cleared, the move request
    // below is no longer replaced.
    a->ClearForceState();
    a->ChangeState(a->moveState);
    EXPECT_EQ(a->currentState, a->moveState);
}

TEST_F(StateMachineTest, DeadFighterKeepsItsState) {
    // The dead state has to be entered before OnDead, because from then on each change is refused,
    // including this one.
    a->ChangeState(a->deadState);
    a->OnDead();
    EXPECT_TRUE(a->isDead());
    log.clear();
    a->ChangeState(a->idleState);
    a->SwitchToMultipleState({a->idleState});
    EXPECT_EQ(a->currentState, a->deadState);
    // The refusal comes before any exit call, so the current state does not notice the attempts.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->stateID(), StateID::NullStateID);  // dead reads as inactive
}

TEST_F(StateMachineTest, FrameRunsInputThenStateWorkThenTheCheckOfTheStateNowCurrent) {
    // The two fighters share one log, and b's driver would mix its own entries into a's.
    b->OnPause();  // only a's frames are watched
    auto* input = new CountingController();
    // The fighter takes ownership here; the raw pointer is kept only to read the count while the
    // fighter lives.
    a->inputCtr.reset(input);
    a->ChangeState(a->idleState);
    // One frame runs before the log and the counter are reset, so the frame measured next is an
    // ordinary one and not the first after the change.
    h.Step();
    log.clear();
    input->updates = 0;

    h.Step();
    EXPECT_EQ(input->updates, 1);
    EXPECT_EQ(log, (Log{"Excuse idle", "Check idle"}));

    // A state that changes in its work has the new state checked in the same frame.
    a->probe(a->idleState)->onExcuse = [&] { a->ChangeState(a->moveState); };
    log.clear();
    h.Step();
    EXPECT_EQ(log, (Log{"Excuse idle", "Exit idle", "Enter move", "Check move"}));

    // Paused: no input, no state code, the state unchanged on resume.
    a->OnPause();
    log.clear();
    // Both records are emptied after the pause, so anything found after the three frames must have
    // come from a paused fighter.
    input->updates = 0;
    h.Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(input->updates, 0);
    a->OnResume();
    EXPECT_EQ(a->currentState, a->moveState);
    // The first frame after the resume is a full one, with input, work and check, and move is not
    // entered a second time.
    h.Step();
    EXPECT_EQ(input->updates, 1);
    EXPECT_EQ(log, (Log{"Excuse move", "Check move"}));
}

TEST(ReloadStateParamTest, NoticesCarryTheirValuesInConstructorOrder) {
    // The three flags alternate between true and false, so swapping two neighbouring constructor
    // arguments would fail a check.
    SuperSkillReloadParam p(42, true, false, true);
    EXPECT_EQ(p.skillId, 42);
    EXPECT_TRUE(p.isEndSkill);
    EXPECT_FALSE(p.isHitSuperSkill);
    EXPECT_TRUE(p.isLosehitFight);
    AtkReloadParam atk(false, true);
    EXPECT_FALSE(atk.isHitOP);
    EXPECT_TRUE(atk.isHitBlock);
    const ReloadStateParam* base = &p;
    // The notices share a base but are separate types. A receiver that casts to the wrong one gets
    // null, so it can tell a notice it does not handle by its type.
    EXPECT_EQ(dynamic_cast<const AtkReloadParam*>(base), nullptr);
}
