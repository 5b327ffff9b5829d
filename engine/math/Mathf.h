#pragma once
// Scalar helpers. Products are formed in 32-bit floats in the order the caller writes them.
#include <cstdint>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine::Mathf {

constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Infinity = __builtin_huge_valf();

/// Rounds to the nearest integer; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
/// Values outside the int range saturate.
int RoundToInt(float value);
/// Same rounding, kept as a float.
float Round(float value);
/// Truncation toward zero, for the places that name it.
int TruncToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps t into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
/// True when a and b differ by less than a tiny, magnitude-scaled epsilon.
bool Approximately(float a, float b);
float Sign(float v);  // 1 for v >= 0, else -1
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped spring towards target, limited to maxSpeed. currentVelocity is carried
/// between calls by the caller. deltaTime must be > 0 (a zero step returns current unchanged).
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime);

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);

/// The 32-bit FNV-1a hash of a text: the one name hash used for animation and state names.
/// A constant text is hashed at compile time, so ids made from names can be constants.
constexpr uint32_t NameHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}
/// As above; a null text hashes as the empty one.
constexpr uint32_t NameHash(const char* text) {
    return NameHash(text ? std::string_view(text) : std::string_view());
}

// The published FNV-1a test values: a change here would change every id the game derives.
static_assert(NameHash("") == 0x811c9dc5u && NameHash("a") == 0xe40c292cu &&
              NameHash("foobar") == 0xbf9cf968u);

}  // namespace engine::Mathf
