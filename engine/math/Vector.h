/*
 * Gives the engine short names for glm's vector types and defines the plain colour and rectangle
 * values used with them. Both structs are simple aggregates of floats without validation, so
 * callers keep the ranges and sizes sensible.
 */
#pragma once
// Vectors, colours and rectangles shared by the whole engine. Vectors are glm's.
#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;

/// Linear RGBA colour with components in 0..1.
struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// 0xRRGGBB or 0xRRGGBBAA (when hasAlpha).
    static Color FromHex(unsigned value, bool hasAlpha = false);
    /// Parses "#RRGGBB" / "#RRGGBBAA" (the '#' is optional). Returns false on bad text.
    static bool TryParseHex(const char* text, Color& out);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scaling includes alpha, so it also changes opacity. None of the operators clamps: adding 0.7
    // and 0.6 gives 1.3.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Compares the floats exactly, without tolerance.
    bool operator==(const Color& o) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

/// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch do not overlap. Spans 0..10 and 10..20
        // fail because 10 < 10 is false.
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    bool operator==(const Rect& o) const = default;
    // Expects mn to be the smaller corner; swapped corners give a negative width or height, and
    // Contains then matches nothing.
    static Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
};

}  // namespace engine
