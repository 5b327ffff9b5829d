/*
 * Teaches nlohmann's json to convert the engine's value types, so that calls such as
 * j.get<Color>() work in field readers. Writing always produces an array of numbers, while reading
 * takes further forms for all but Rect. Input that doesn't fit throws, and the caller has to catch
 * it.
 */
#pragma once
// JSON forms of the engine's value types, used by data assets and template fields:
//   Vec2 [x, y] or {"x":..,"y":..}; Vec3 [x, y, z] (z optional); Color "#RRGGBB(AA)" or [r, g, b, a]
//   in 0..1; Rect [x, y, w, h].
#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace engine {
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
}  // namespace engine

namespace nlohmann {

// The two forms differ on missing parts: {"x": 3} reads as (3, 0), while the array [3] throws at
// the second at().
template <>
struct adl_serializer<glm::vec2> {
    static void to_json(json& j, const glm::vec2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, glm::vec2& v) {
        if (j.is_array()) {
            v.x = j.at(0).get<float>();
            v.y = j.at(1).get<float>();
        } else {
            v.x = j.value("x", 0.0f);
            v.y = j.value("y", 0.0f);
        }
    }
};

template <>
struct adl_serializer<glm::vec3> {
    static void to_json(json& j, const glm::vec3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, glm::vec3& v) {
        if (j.is_array()) {
            v.x = j.at(0).get<float>();
            v.y = j.at(1).get<float>();
            // A two-number array is accepted, so [1, 2] reads as (1, 2, 0).
            v.z = j.size() > 2 ? j.at(2).get<float>() : 0.0f;
        } else {
            v.x = j.value("x", 0.0f);
            v.y = j.value("y", 0.0f);
            v.z = j.value("z", 0.0f);
        }
    }
};

// Colours are written as numbers, not hex text, and come back through the array branch unscaled
// and unclamped.
template <>
struct adl_serializer<engine::Color> {
    static void to_json(json& j, const engine::Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
    static void from_json(const json& j, engine::Color& c) {
        if (j.is_string()) {
            if (!engine::Color::TryParseHex(j.get_ref<const std::string&>().c_str(), c))
                throw std::invalid_argument("bad colour text " + j.get<std::string>());
        } else if (j.is_array()) {
            c.r = j.at(0).get<float>();
            c.g = j.at(1).get<float>();
            c.b = j.at(2).get<float>();
            // Without a fourth number the colour is opaque.
            c.a = j.size() > 3 ? j.at(3).get<float>() : 1.0f;
        } else {
            // Missing channels default to 1, unlike the vectors' 0: {"r": 0.5} reads as (0.5, 1,
            // 1, 1).
            c.r = j.value("r", 1.0f);
            c.g = j.value("g", 1.0f);
            c.b = j.value("b", 1.0f);
            c.a = j.value("a", 1.0f);
        }
    }
};

// Takes only an array with at least four numbers; at() throws on an object or a shorter array.
template <>
struct adl_serializer<engine::Rect> {
    static void to_json(json& j, const engine::Rect& r) { j = json::array({r.x, r.y, r.width, r.height}); }
    static void from_json(const json& j, engine::Rect& r) {
        r.x = j.at(0).get<float>();
        r.y = j.at(1).get<float>();
        r.width = j.at(2).get<float>();
        r.height = j.at(3).get<float>();
    }
};

}  // namespace nlohmann
