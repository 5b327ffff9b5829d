#include "framework/Hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A hook that installs its successor while it runs must finish on its own captured state: the
// closure being run is the caller's copy, not the static the hook lives in.
TEST(HookTest, AHookThatReplacesItselfFinishesOnItsOwnState) {
    static std::function<std::string(int)> hook;
    auto label = std::make_shared<std::string>("first");
    hook = [label](int n) {
        hook = [](int) { return std::string("second"); };  // destroys the static's closure
        return *label + ":" + std::to_string(n);
    };
    label.reset();  // only the closure keeps the label alive now
    EXPECT_EQ(Corvid::CallHook(hook, 7), "first:7");
    EXPECT_EQ(Corvid::CallHook(hook, 7), "second");
    hook = nullptr;
}

TEST(HookTest, AnEmptyHookIsNotCalledAndGivesItsFallback) {
    std::function<float()> factor;
    std::function<bool()> flag;
    std::function<void(int)> notice;
    EXPECT_EQ(Corvid::CallHookOr(factor, 1.0f), 1.0f);
    EXPECT_FALSE(Corvid::CallHook(flag));
    Corvid::CallHook(notice, 3);  // nothing to call, nothing thrown
    factor = [] { return 2.5f; };
    EXPECT_EQ(Corvid::CallHookOr(factor, 1.0f), 2.5f);
}

}  // namespace
