#pragma once
// DateTime: a UTC instant counted in 100-nanosecond ticks from 0001-01-01 00:00:00 (proleptic
// Gregorian), the form the save data and the timers use. Stored as text in ISO 8601
// ("2026-12-27T13:05:09Z"), which reads the same on every locale.
#include <cstdint>
#include <optional>
#include <string>

namespace Corvid {

struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;
    /// Ticks of 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    /// Ticks of 1601-01-01 (the origin of file times).
    static constexpr int64_t kFileTimeEpochTicks = 504911232000000000LL;

    static DateTime FromUnixSeconds(double seconds);
    static DateTime FromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime MinValue() { return {0}; }

    double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    DateTime Date() const { return {ticks - (ticks % kTicksPerDay + kTicksPerDay) % kTicksPerDay}; }
    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
    DateTime AddDays(int d) const { return {ticks + d * kTicksPerDay}; }
    DateTime AddYears(int y) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  ///< 1..366
    int Hour() const { return static_cast<int>((ticks / (3600 * kTicksPerSecond)) % 24); }
    int Minute() const { return static_cast<int>((ticks / (60 * kTicksPerSecond)) % 60); }
    int Second() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }

    /// "YYYY-MM-DDTHH:MM:SSZ".
    std::string ToIso8601() const;
    /// Accepts "YYYY-MM-DDTHH:MM:SS" with an optional fraction and an optional "Z".
    static std::optional<DateTime> ParseIso8601(const std::string& text);

    auto operator<=>(const DateTime&) const = default;
    double operator-(const DateTime& o) const { return static_cast<double>(ticks - o.ticks) / kTicksPerSecond; }
};

}  // namespace Corvid
