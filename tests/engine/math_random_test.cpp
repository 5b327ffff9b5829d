/*
 * Pins the numeric contract of the math helpers and the random source with small tables and loops.
 * SmoothDamp keeps its velocity in a variable the caller owns, so each new motion here starts with
 * it at zero. Random is used through static calls that share one seeded state, so both Random
 * tests seed first and their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

using namespace engine;

TEST(Mathf, RoundToIntSendsHalvesToEven) {
    // The two 1e12 rows lie outside int and must saturate at its ends; a plain cast of such a
    // value is undefined behaviour.
    struct Case { float in; int out; } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4999f, 2}, {2.5001f, 3}, {0.0f, 0}, {7.0f, 7}, {1e12f, 2147483647}, {-1e12f, -2147483647 - 1},
    };
    for (auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::TruncToInt(-2.7f), -2);
    EXPECT_EQ(Mathf::TruncToInt(2.7f), 2);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndRespectsMaxSpeed) {
    // First row: 2 / smooth * dt = 0.2 makes exp about 0.81895; change is -10 and temp -2, so 10 -
    // 12 * 0.81895 gives 0.1726.
    struct Case { float from, to, smooth, maxSpeed, dt; float expectAfterOne; } cases[] = {
        // One step from rest: output = to + (change + temp) * exp with the cubic exp approximation.
        {0, 10, 1.0f, 1e30f, 0.1f, 0.17264f},
        {0, 10, 0.3f, 1e30f, 1.0f / 45, 0.09742f},
        {5, 5, 0.3f, 100, 0.1f, 5.0f},
    };
    for (auto& c : cases) {
        float v = 0;
        float out = Mathf::SmoothDamp(c.from, c.to, v, c.smooth, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.expectAfterOne, 1e-4f) << c.from << "->" << c.to;
    }
    // Converges and never passes the target.
    float x = 0, v = 0;
    for (int i = 0; i < 400; ++i) {
        x = Mathf::SmoothDamp(x, 3.0f, v, 0.2f, 1e30f, 1.0f / 45);
        ASSERT_LE(x, 3.0f);
    }
    EXPECT_NEAR(x, 3.0f, 1e-3f);
    // With a speed limit of 1 unit/s the spring covers at most ~1 unit per second.
    x = 0, v = 0;
    // 45 steps make one second, and the target is far enough that the limit decides the distance.
    for (int i = 0; i < 45; ++i) x = Mathf::SmoothDamp(x, 100.0f, v, 0.1f, 1.0f, 1.0f / 45);
    EXPECT_LT(x, 1.2f);
    EXPECT_GT(x, 0.5f);
}

TEST(Mathf, HelpersTable) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-3.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::NameHash("idle"), Mathf::NameHash("idle"));
    EXPECT_NE(Mathf::NameHash("idle"), Mathf::NameHash("idle_fly"));
}

TEST(Random, IntegerRangeExcludesTopFloatRangeIncludesBoth) {
    Random::Seed(7);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        // A failed ASSERT leaves the test, so seen[v] is not indexed out of bounds.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // Empty and reversed ranges give back the lower argument.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(3, 1), 3);
    // The width of this range, 4294967295, does not fit in an int.
    EXPECT_GE(Random::Range(-2147483647 - 1, 2147483647), -2147483647 - 1);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(99);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}
