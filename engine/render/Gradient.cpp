/*
 * Evaluates colour gradients and scalar curves at a time in 0..1 and reads both from JSON. Both
 * Evaluate methods clamp t, then pass their keys to the same sampling template along with small
 * functions that read a key's time and value. A gradient samples twice, so its colour keys and
 * alpha keys may differ in number and timing.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// Linear interpolation between the keys either side of t, keys in any order. Reads the keys
// where they are: particles evaluate this for every particle every frame.
template <typename K, typename V, typename Time, typename Get>
V Sample(const std::vector<K>& keys, float t, V fallback, Time time, Get get) {
    if (keys.empty()) return fallback;
    // One pass finds the two end keys and the neighbours of t. The strict comparisons keep the
    // first listed of keys with equal times, so a later duplicate has no effect.
    const K *first = &keys[0], *last = &keys[0], *prev = nullptr, *next = nullptr;
    for (const K& k : keys) {
        if (time(k) < time(*first)) first = &k;
        if (time(k) > time(*last)) last = &k;
        if (time(k) < t && (!prev || time(k) > time(*prev))) prev = &k;
        if (time(k) >= t && (!next || time(k) < time(*next))) next = &k;
    }
    if (t <= time(*first)) return get(*first);
    if (t >= time(*last) || !prev || !next) return get(*last);
    float span = time(*next) - time(*prev);
    // Keys at 0.2 and 0.6 with t = 0.3 give a span of 0.4 and u = 0.25: three quarters prev, one
    // quarter next.
    float u = span > 1e-9f ? (t - time(*prev)) / span : 1.0f;
    return get(*prev) * (1 - u) + get(*next) * u;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto time = [](const auto& k) { return k.time; };
    Color rgb = Sample(colorKeys, t, Color::White(), time, [](const GradientColorKey& k) { return k.color; });
    float a = Sample(alphaKeys, t, 1.0f, time, [](const GradientAlphaKey& k) { return k.alpha; });
    // Alpha comes from the alpha keys alone; a colour key's own alpha is dropped.
    return {rgb.r, rgb.g, rgb.b, a};
}

Gradient Gradient::TwoColor(Color start, Color end) {
    Gradient g;
    g.colorKeys = {{start, 0}, {end, 1}};
    g.alphaKeys = {{start.a, 0}, {end.a, 1}};
    return g;
}

float AnimationCurve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Keys are (time, value) points.
    return Sample(
        keys, t, 1.0f, [](const Vec2& k) { return k.x; }, [](const Vec2& k) { return k.y; });
}

void from_json(const json& j, Gradient& g) {
    g = Gradient{};
    if (j.contains("colorKeys"))
        for (auto& k : j.at("colorKeys")) g.colorKeys.push_back({k.at("color").get<Color>(), k.value("time", 0.0f)});
    if (j.contains("alphaKeys"))
        for (auto& k : j.at("alphaKeys")) g.alphaKeys.push_back({k.value("alpha", 1.0f), k.value("time", 0.0f)});
}

void from_json(const json& j, AnimationCurve& c) {
    c.keys.clear();
    const json& keys = j.is_object() ? j.at("keys") : j;
    for (auto& k : keys) c.keys.push_back(k.get<Vec2>());
}

}  // namespace engine
