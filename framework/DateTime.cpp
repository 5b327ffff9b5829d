/*
 * Converts between the tick count and calendar fields. DaysFromCivil and CivilFromDays are
 * inverses on whole days: the date accessors decode through the second, and FromYmd builds through
 * the first, adding the time of day as ticks. Parsing checks its fields before handing them to
 * FromYmd, which checks nothing itself.
 */
#include "framework/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace Corvid {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}
// Days from 0001-01-01 to y-m-d.
int64_t DaysFromCivil(int y, int m, int d) {
    int64_t yy = y - 1;
    // The whole years before y give 365 days each plus their leap days. For 1970-01-01, yy is
    // 1969: 718685 + 492 - 19 + 4 = 719162 days, which times kTicksPerDay is kUnixEpochTicks.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    return days + d - 1;
}
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    // 400-year cycles of 146097 days.
    int64_t n400 = days / 146097;
    days %= 146097;
    int64_t n100 = days / 36524;
    // The last day of a 400-year cycle, such as 2000-12-31, is day 146096 and divides to 4, yet it
    // belongs to the fourth century, index 3. The n1 clamp does the same for 31 December of a leap
    // year.
    if (n100 == 4) n100 = 3;
    days -= n100 * 36524;
    int64_t n4 = days / 1461;
    days %= 1461;
    int64_t n1 = days / 365;
    if (n1 == 4) n1 = 3;
    days -= n1 * 365;
    y = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    m = 1;
    while (days >= DaysInMonth(y, m)) {
        days -= DaysInMonth(y, m);
        ++m;
    }
    d = static_cast<int>(days) + 1;
}
}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds) {
    return {kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

DateTime DateTime::FromYmd(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, month, day);
    return {days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond};
}

DateTime DateTime::AddYears(int n) const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    int ny = y + n;
    if (ny < 1) ny = 1;
    // 2024-02-29 plus one year becomes 2025-02-28; plus four years it stays the 29th.
    if (m == 2 && d == 29 && !IsLeap(ny)) d = 28;
    return {FromYmd(ny, m, d).ticks + ticks % kTicksPerDay};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

std::string DateTime::ToIso8601() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(const std::string& s) {
    int y, mo, d, h, mi, se;
    char t;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &t, &h, &mi, &se, &consumed) != 7)
        return std::nullopt;
    if (t != 'T' && t != ' ') return std::nullopt;
    // The month range is tested before DaysInMonth, which indexes its table with the month.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59 ||
        h < 0 || mi < 0 || se < 0)
        return std::nullopt;
    size_t i = static_cast<size_t>(consumed);
    int64_t frac = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        // Each digit is worth a tenth of the one before: .25 gives 2000000 + 500000 ticks. After
        // seven digits scale is 0, so further ones are consumed but add nothing.
        int64_t scale = kTicksPerSecond / 10;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            frac += (s[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    if (i < s.size() && s[i] == 'Z') ++i;
    if (i != s.size()) return std::nullopt;
    return DateTime{FromYmd(y, mo, d, h, mi, se).ticks + frac};
}

}  // namespace Corvid
