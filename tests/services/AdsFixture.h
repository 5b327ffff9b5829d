#pragma once
// A menu scene's ad services on the fake ad network: a GameTracking and a GameAds (which makes
// its adapter when it wakes).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "services/MediationAdapter.h"
#include "tests/services/Fakes.h"

namespace servicetest {

struct AdsFixture : ::testing::Test {
    std::unique_ptr<ServiceEnv> env;
    obol::GameAds* ads = nullptr;

    void SetUp() override {
        env = std::make_unique<ServiceEnv>();
        engine::GameObject::Create("Tracking")->AddComponent<obol::GameTracking>();
        ads = engine::GameObject::Create("Ads")->AddComponent<obol::GameAds>();
        env->h.Step(1);
        env->hosted->Flush();
    }
    void TearDown() override { env.reset(); }

    obol::MediationAdapter* Adapter() { return ads->Adapter(); }
    FakeAdNetwork& Net() { return *env->ads; }
    /// Delivers a notice from the network's thread, then runs the frame that handles it.
    template <typename F, typename... A>
    void Notice(F AdNetworkListener::*member, A... args) {
        Net().Emit(member, args...);
        env->h.Step(1);
    }
    size_t EventCount(const std::string& name) { return env->hosted->Events(name).size(); }
    /// Steps frames until pred holds; returns the game time then (or -1).
    template <typename P>
    double StepUntilTime(P pred, int maxFrames = 45 * 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return engine::Time::time;
            env->h.Step(1);
        }
        return -1;
    }
};

}  // namespace servicetest
