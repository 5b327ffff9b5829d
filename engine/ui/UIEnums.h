#pragma once
// Small value types shared by the UI components.
#include <string>

#include "engine/math/Vector.h"
#include "engine/resources/JsonTypes.h"

namespace engine {

/// Where content sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 along x (left..right) and y (bottom..top) for an anchor.
Vec2 AnchorFraction(TextAnchor a);
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

/// Inner margins in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace engine

namespace nlohmann {
template <>
struct adl_serializer<engine::TextAnchor> {
    static void from_json(const json& j, engine::TextAnchor& a) {
        if (j.is_number_integer()) {
            int v = j.get<int>();
            if (v < 0 || v > 8) throw std::invalid_argument("text anchor out of range");
            a = static_cast<engine::TextAnchor>(v);
        } else if (!engine::ParseTextAnchor(j.get<std::string>(), a)) {
            throw std::invalid_argument("unknown text anchor " + j.get<std::string>());
        }
    }
};
template <>
struct adl_serializer<engine::RectOffset> {
    /// [left, right, top, bottom] or {"left":..}
    static void from_json(const json& j, engine::RectOffset& o) {
        if (j.is_array()) {
            o.left = j.at(0).get<float>();
            o.right = j.at(1).get<float>();
            o.top = j.at(2).get<float>();
            o.bottom = j.at(3).get<float>();
        } else {
            o.left = j.value("left", 0.0f);
            o.right = j.value("right", 0.0f);
            o.top = j.value("top", 0.0f);
            o.bottom = j.value("bottom", 0.0f);
        }
    }
};
}  // namespace nlohmann
