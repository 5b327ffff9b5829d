#pragma once
// Reading the untyped parameter arrays that screens receive from CanvasManager::Push.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/BaseUIMenu.h"

namespace obol {

/// The text of entry i (std::string or const char*), or "" when absent or of another type.
std::string ParamString(const Corvid::UIParams& p, size_t i);
/// The action of entry i, or empty when absent, empty or not an action.
std::function<void()> ParamAction(const Corvid::UIParams& p, size_t i);
/// An integer of entry i (int, long, short, an enum stored as its value, ...), or nullopt.
std::optional<int> ParamInt(const Corvid::UIParams& p, size_t i);

}  // namespace obol
