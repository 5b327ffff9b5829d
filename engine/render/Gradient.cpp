#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <typename K, typename V, typename Get>
V Sample(std::vector<K> keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    std::sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 1e-9f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) * (1 - u) + get(keys[i]) * u;
        }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    struct CK {
        float time;
        Color c;
    };
    std::vector<CK> ck;
    for (auto& k : colorKeys) ck.push_back({k.time, k.color});
    Color rgb = Sample(ck, t, Color::White(), [](const CK& k) { return k.c; });
    float a = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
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
    struct K {
        float time, v;
    };
    std::vector<K> k;
    for (auto& p : keys) k.push_back({p.x, p.y});
    return Sample(k, t, 1.0f, [](const K& x) { return x.v; });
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
