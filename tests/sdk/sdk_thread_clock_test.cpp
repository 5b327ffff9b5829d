// The SDK threads on the frame clock: a task runs on the frame its delay ends on the engine's
// clock, however slowly its worker goes, and what it posts reaches the game in the same order
// every run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/SdkThread.h"
#include "tests/support/Harness.h"

using engine::sdk::SdkClock;
using engine::sdk::SdkThread;

namespace {

struct SdkFrameClockTest : ::testing::Test {
    testsupport::Harness h;
    SdkFrameClockTest() { SdkThread::SetClock(SdkClock::Frames); }
    ~SdkFrameClockTest() override { SdkThread::SetClock(SdkClock::Real); }
};

void Slow() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

TEST_F(SdkFrameClockTest, ATaskRunsOnTheFrameItsDelayEndsAndTheFrameWaitsForIt) {
    SdkThread thread;
    std::atomic<int> at{-1}, slowAt{-1};
    // A slow task due at once holds the next frame until it is done.
    thread.Post([&] {
        Slow();
        slowAt = engine::Time::frameCount;
    });
    // 0.1 s: frame 4 is at 4/45 s, frame 5 at 5/45 s.
    thread.Post([&] { at = engine::Time::frameCount; }, 0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // real time counts for nothing
    EXPECT_EQ(slowAt.load(), -1);
    EXPECT_EQ(at.load(), -1);
    h.Step();
    EXPECT_EQ(slowAt.load(), 1);
    h.Step(3);
    EXPECT_EQ(at.load(), -1);
    h.Step();
    EXPECT_EQ(at.load(), 5);
}

TEST_F(SdkFrameClockTest, WhatTasksPostToEachOtherRunsInTheSameFrameInTheSameOrder) {
    std::vector<std::string> order;
    std::mutex m;
    auto note = [&](const std::string& s) {
        std::lock_guard lock(m);
        order.push_back(s);
    };
    SdkThread first, second;
    // The second thread's task is posted first, but threads are stepped in the order they were
    // made; the first one's task is slow and posts on to the second, which still runs it this frame.
    second.Post([&] { note("second"); });
    first.Post([&] {
        Slow();
        note("first");
        second.Post([&] { note("second, posted by first"); });
        first.Post([&] { note("first again"); });
    });
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first again", "second", "second, posted by first"}));
}

TEST_F(SdkFrameClockTest, SwitchingClocksKeepsTheDelayLeft) {
    SdkThread thread;
    std::atomic<int> at{-1};
    thread.Post([&] { at = engine::Time::frameCount; }, 20.0 / 45.0 + 0.001);
    h.Step();
    SdkThread::SetClock(SdkClock::Real);
    SdkThread::SetClock(SdkClock::Frames);
    h.Step(19);
    EXPECT_EQ(at.load(), -1);
    h.Step();
    EXPECT_EQ(at.load(), 21);
    // With real time again, a due task runs without any frame.
    SdkThread::SetClock(SdkClock::Real);
    std::atomic<bool> ran{false};
    thread.Post([&] { ran = true; });
    for (int i = 0; i < 2000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran.load());
}

}  // namespace
