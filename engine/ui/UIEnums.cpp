/*
 * Converts text anchors to alignment fractions and from names, both relying on the enum's
 * row-by-row order.
 */
#include "engine/ui/UIEnums.h"

namespace engine {

Vec2 AnchorFraction(TextAnchor a) {
    // MiddleRight is 5: column 2 gives x = 1, row 1 gives y = 0.5.
    int i = static_cast<int>(a);
    float x = static_cast<float>(i % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    // Must stay in enum order, since the index becomes the value.
    static const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

}  // namespace engine
