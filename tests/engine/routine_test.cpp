#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct Owner : Component {
    std::vector<std::string> log;
    int ticks = 0;
    Routine CRCount(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("tick" + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back("done");
    }
    Routine CRWait(float s) {
        log.push_back("start");
        co_await WaitForSeconds(s);
        log.push_back("waited@" + std::to_string(Time::frameCount));
    }
    Routine CRRealtime(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real@" + std::to_string(Time::frameCount));
    }
    Routine CRChild() {
        log.push_back("child-a");
        co_await NextFrame();
        log.push_back("child-b");
    }
    Routine CRParent() {
        log.push_back("parent-a");
        co_await CRChild();
        log.push_back("parent-b");
    }
    Routine CRThrow() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    void Tick() { ++ticks; }
    void Other() { ticks += 100; }
    // Adds enough delayed calls to move the list of them while its own entry runs.
    void Chain() {
        for (int i = 0; i < 20; ++i) Invoke(&Owner::Tick, 0.0f);
    }
};

struct RoutineTest : ::testing::Test {
    testsupport::Harness h;
    Owner* o = GameObject::Create("owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenOncePerFrame) {
    o->StartRoutine(o->CRCount(2));
    EXPECT_EQ(o->log, (std::vector<std::string>{"tick0"}));
    h.Step();
    EXPECT_EQ(o->log.size(), 2u);
    h.Step();
    EXPECT_EQ(o->log.back(), "done");
    EXPECT_EQ(o->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndStallsAtTimeScaleZero) {
    o->StartRoutine(o->CRWait(1.0f));
    Time::timeScale = 0.0f;
    h.Step(200);
    EXPECT_EQ(o->log.size(), 1u);  // frozen game time: never ends
    Time::timeScale = 1.0f;
    int start = Time::frameCount;
    h.Step(50);
    ASSERT_EQ(o->log.size(), 2u);
    // 1 s at 45 fps: the first frame whose accumulated time reaches 1 s (float rounding allows one more).
    int took = std::stoi(o->log[1].substr(7)) - start;
    EXPECT_GE(took, 45);
    EXPECT_LE(took, 46);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::timeScale = 0.0f;
    o->StartRoutine(o->CRRealtime(0.5f));
    h.Step(30);
    EXPECT_EQ(o->log.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    o->StartRoutine(o->CRParent());
    EXPECT_EQ(o->log, (std::vector<std::string>{"parent-a", "child-a"}));
    h.Step();
    EXPECT_EQ(o->log, (std::vector<std::string>{"parent-a", "child-a", "child-b", "parent-b"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    o->StartRoutine(o->CRCount(10));
    o->gameObject()->SetActive(false);
    h.Step(3);
    o->gameObject()->SetActive(true);
    h.Step(3);
    EXPECT_EQ(o->log, (std::vector<std::string>{"tick0"}));
    EXPECT_EQ(o->StartRoutine(Routine()), 0u);

    o->StartRoutine(o->CRCount(10));
    GameObject::Destroy(o->gameObject());
    h.Step(3);  // destroyed at the end of the first frame; nothing runs afterwards
    EXPECT_EQ(Engine::ObjectCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndExceptionEndOnlyThatRoutine) {
    auto id = o->StartRoutine(o->CRCount(5));
    o->StartRoutine(o->CRThrow());
    o->StartRoutine(o->CRWait(0.05f));
    o->StopRoutine(id);
    h.Step(5);
    EXPECT_TRUE(h.log().Contains("boom"));
    EXPECT_EQ(o->log.back().rfind("waited@", 0), 0u);
    EXPECT_EQ(std::count(o->log.begin(), o->log.end(), "tick1"), 0);
}

TEST_F(RoutineTest, DelayedCallsByMemberFunction) {
    o->Invoke(&Owner::Tick, 0.1f);
    o->Invoke(&Owner::Other, 0.1f);
    EXPECT_TRUE(o->IsInvoking(&Owner::Tick));
    o->CancelInvoke(&Owner::Other);
    EXPECT_FALSE(o->IsInvoking(&Owner::Other));
    h.Step(4);  // 0.089 s
    EXPECT_EQ(o->ticks, 0);
    h.Step(1);  // 0.111 s
    EXPECT_EQ(o->ticks, 1);
    EXPECT_FALSE(o->IsInvoking(&Owner::Tick));

    o->InvokeRepeating(&Owner::Tick, 0.0f, 1.0f);
    h.Step(46);
    EXPECT_EQ(o->ticks, 3);  // at once-next-frame, then after 1 s
    o->CancelInvoke();

    // A delayed call that adds delayed calls runs once; the ones it added run on the next pass.
    o->ticks = 0;
    o->Invoke(&Owner::Chain, 0.0f);
    h.Step(1);
    EXPECT_EQ(o->ticks, 0);
    h.Step(1);
    EXPECT_EQ(o->ticks, 20);
    h.Step(3);
    EXPECT_EQ(o->ticks, 20);
    GameObject::Destroy(o->gameObject());
    h.Step(100);
    EXPECT_EQ(Engine::ObjectCount(), 0u);
}

#if !defined(__SANITIZE_ADDRESS__)  // under the address sanitiser every block is its own
// Routine frames and slots come from recycled blocks: one that ends gives its block to the next.
TEST_F(RoutineTest, AFinishedRoutineGivesItsBlocksToTheNextOne) {
    void* a = blockpool::Allocate(200);
    blockpool::Free(a, 200);
    EXPECT_EQ(blockpool::Allocate(250), a) << "same 64-byte class";
    void* b = blockpool::Allocate(200);
    EXPECT_NE(b, a);
    blockpool::Free(b, 200);
    blockpool::Free(a, 250);
    void* big = blockpool::Allocate(100000);  // from the heap, and back to it
    blockpool::Free(big, 100000);

    // A routine started each frame and ending the next runs normally on recycled frames.
    for (int i = 0; i < 5; ++i) {
        o->StartRoutine(o->CRCount(1));
        h.Step(1);
    }
    EXPECT_EQ(std::count(o->log.begin(), o->log.end(), "done"), 5);
}
#endif

}  // namespace
