#pragma once
// The parameter table of an analytics event: names to loosely typed values. The hosted back end
// turns each value into one typed SDK parameter by its exact type; the attribution back end
// sends every value as text.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace obol {

/// std::monostate stands for a null value (for instance an unlock that names no screen).
using AnalyticsValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double>;
using EventParams = std::map<std::string, AnalyticsValue>;

/// The text form of a value: decimal for numbers, "True"/"False" for bools, "" for null.
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace obol
