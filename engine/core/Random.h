#pragma once
// The one seedable random source of the game.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
