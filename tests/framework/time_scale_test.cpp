// The time scale's one owner: holds keep the game stopped whatever rate is asked for, and the
// rate applies again when the last live hold goes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/TimeScale.h"
#include "tests/support/Harness.h"

using Corvid::TimeScale;
using engine::Time;

TEST(TimeScale, HoldsWinOverTheRateUntilTheLastLiveHoldGoes) {
    testsupport::Harness h;
    engine::GameObject* pause = engine::GameObject::Create("Pause");
    engine::GameObject* ad = engine::GameObject::Create("Interstitial");

    TimeScale::SetRate(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    TimeScale::Hold(pause);
    TimeScale::Hold(pause);  // one hold per holder
    TimeScale::Hold(ad);
    EXPECT_TRUE(TimeScale::IsHeld());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);

    TimeScale::Restore();  // a clean-up under an open popup leaves the game stopped
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    TimeScale::Release(pause);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    TimeScale::Release(ad);
    EXPECT_FALSE(TimeScale::IsHeld());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    // A holder destroyed without releasing holds nothing; a release of nothing applies that.
    TimeScale::Hold(ad);
    engine::GameObject::Destroy(ad);
    h.Step();
    EXPECT_FALSE(TimeScale::IsHeld());
    TimeScale::Release(nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    TimeScale::SetRate(-2);
    EXPECT_FLOAT_EQ(TimeScale::Rate(), 0.0f);
    TimeScale::Restore();
}
