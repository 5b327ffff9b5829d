/*
 * Builds colours from packed numbers or hex text and blends them. TryParseHex checks the text,
 * gathers its digits into one number and leaves the unpacking to FromHex.
 */
#include "engine/math/Vector.h"

#include <cctype>
#include <cstring>

namespace engine {

Color Color::FromHex(unsigned v, bool hasAlpha) {
    if (hasAlpha)
        return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                (v & 0xFF) / 255.0f};
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f};
}

bool Color::TryParseHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    // The length alone decides whether alpha is present. On each failure path out is left
    // untouched.
    if (n != 6 && n != 8) return false;
    unsigned v = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Eight hex digits fill exactly 32 bits, so v cannot overflow.
        v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    }
    out = FromHex(v, n == 8);
    return true;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
