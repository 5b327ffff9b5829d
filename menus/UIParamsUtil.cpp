/*
 * Reads one entry of an untyped parameter list as text, action or integer. The pointer form of
 * any_cast matches the exact stored type and gives null otherwise, so the accepted types are tried
 * in turn and a mismatch ends in an empty result, not an exception.
 */
#include "menus/UIParamsUtil.h"

#include <cstdint>

#include "game/data/GameEnums.h"

namespace obol {

std::string ParamString(const Corvid::UIParams& p, size_t i) {
    if (i >= p.size()) return "";
    const std::any& a = p[i];
    if (auto* s = std::any_cast<std::string>(&a)) return *s;
    // A null pointer becomes "", since a std::string must not be built from null.
    if (auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
    return "";
}

std::function<void()> ParamAction(const Corvid::UIParams& p, size_t i) {
    if (i >= p.size()) return nullptr;
    if (auto* f = std::any_cast<std::function<void()>>(&p[i])) return *f;
    return nullptr;
}

std::optional<int> ParamInt(const Corvid::UIParams& p, size_t i) {
    if (i >= p.size()) return std::nullopt;
    const std::any& a = p[i];
    if (auto* v = std::any_cast<int>(&a)) return *v;
    if (auto* v = std::any_cast<long>(&a)) return static_cast<int>(*v);
    if (auto* v = std::any_cast<long long>(&a)) return static_cast<int>(*v);
    if (auto* v = std::any_cast<short>(&a)) return *v;
    if (auto* v = std::any_cast<int64_t>(&a)) return static_cast<int>(*v);
    if (auto* v = std::any_cast<RewardType>(&a)) return static_cast<int>(*v);
    return std::nullopt;
}

}  // namespace obol
