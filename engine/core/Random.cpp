#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(0x0B01A2E4u);
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Spread in 64 bits so that a range wider than INT_MAX is still exact.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(d(Gen())));
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over [0, 2^24] inclusive give an exact float in [0, 1] with both ends reachable.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    float t = static_cast<float>(d(Gen())) / static_cast<float>(1u << 24);
    float v = a + (b - a) * t;
    return v > b ? b : v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
