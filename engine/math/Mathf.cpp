/*
 * Stateless number and vector helpers: rounding to int, clamping, interpolation, angle wrapping
 * and smoothed movement. The angle functions build on Repeat, and the integer roundings share one
 * saturating conversion. SmoothDamp is the only one that needs memory between calls, and it keeps
 * that in the velocity the caller passes by reference.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

namespace {
// Casting an out-of-range or NaN floating value to int is undefined in C++, so those cases are
// settled before the cast: NaN gives 0 and the rest stop at the int limits.
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

float Round(float value) { return std::nearbyint(value); }  // default rounding mode: halves to even

int RoundToInt(float value) { return SaturateToInt(std::nearbyint(static_cast<double>(value))); }
int TruncToInt(float value) { return SaturateToInt(std::trunc(static_cast<double>(value))); }
int FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0 for any v.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

float MoveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly on the target instead of passing it. A negative maxDelta moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // Flooring makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding errors at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full trip there and back is twice the length. With length 3, t = 4 gives 3 - |4 - 3| =
    // 2, on the way back.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 near 1000, and has a small fixed floor so
    // that numbers close to zero can still match.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8);
}

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

float DeltaAngle(float current, float target) {
    // The result is the shortest signed turn: 350 to 10 gives 20, and 10 to 350 gives 340, then
    // -20. A half turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 with a step of 15 it is 365.
    return MoveTowards(current, current + d, maxDelta);
}

// The usual critically damped spring (Game Programming Gems 4, 1.10) with a speed limit.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of e to the power -x, the decay over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    // Speed is limited by shortening the distance the spring sees. The working target moves closer
    // to match, so the real one is kept in originalTo for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // do not overshoot
        output = originalTo;
        vel = (output - originalTo) / dt;
    }
    return output;
}

template <typename V, int N>
static V SmoothDampVec(V current, V target, V& vel, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    V originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = glm::dot(change, change);
    // The limit applies to the vector's length, not to each component, so the direction of travel
    // is kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    V temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    // A positive dot product means the output has passed the target along the direction of travel;
    // it then stops there with zero velocity.
    if (glm::dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        vel = (output - originalTo) / dt;
    }
    return output;
}

Vec2 SmoothDamp(Vec2 c, Vec2 t, Vec2& v, float st, float ms, float dt) {
    return SmoothDampVec<Vec2, 2>(c, t, v, st, ms, dt);
}
Vec3 SmoothDamp(Vec3 c, Vec3 t, Vec3& v, float st, float ms, float dt) {
    return SmoothDampVec<Vec3, 3>(c, t, v, st, ms, dt);
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    Vec2 d = target - current;
    float len = glm::length(d);
    // The zero-length test prevents a division by zero when maxDistance is negative.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine::Mathf
