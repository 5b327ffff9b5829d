#pragma once
// Gradient: colour keys and alpha keys over 0..1, blended linearly. Used by particle colour
// over lifetime. With no colour keys the colour is white; with no alpha keys alpha is 1.
//   JSON: { "colorKeys": [ { "color": "#FF0000", "time": 0 }, ... ],
//           "alphaKeys": [ { "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 } ] }
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/JsonTypes.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    /// Colour at t (clamped to 0..1); keys need not be sorted.
    Color Evaluate(float t) const;
    /// Two colours from start to end, alpha from start to end.
    static Gradient TwoColor(Color start, Color end);
};

/// A piecewise linear curve over 0..1 (size over lifetime). No keys: constant 1.
struct AnimationCurve {
    std::vector<Vec2> keys;  ///< (time, value)
    float Evaluate(float t) const;
    static AnimationCurve Linear(float from, float to) { return AnimationCurve{{{0, from}, {1, to}}}; }
};

void from_json(const json& j, Gradient& g);
void from_json(const json& j, AnimationCurve& c);

}  // namespace engine
