#pragma once
// Utility: clock, date, time-format, version-number, device-identifier, save-folder,
// delayed-call and array-resize helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/DateTime.h"

namespace Corvid {

class Utility {
public:
    /// The device's unique identifier, read once and cached.
    static const std::string& GetUDID();
    /// Now by the device clock, in UTC.
    static DateTime GetCurrentTime();
    /// GetCurrentTime cut to midnight.
    static DateTime GetCurrentDate();
    /// Seconds from 0001-01-01 00:00:00 UTC to now, with fractions.
    static double GetCurrentTimeSecond();
    /// "HH:MM:SS" of a time in seconds rounded up to a whole second; hours do not wrap at 24.
    static std::string TimeFormat(float time);
    /// The application version as one number (parts weighted 1, 10, 100... from the last),
    /// computed once and cached.
    static int GetVersionNumber();
    /// The uncached computation. A part that is not a decimal integer is logged and counts 0.
    static int ComputeVersionNumber(const std::string& version);
    /// The data folder followed by "/", built once and cached.
    static const std::string& GetSavePath();
    /// Waits `time` seconds of scaled time, then calls callback (if set). Start it on a
    /// component of your own so that the wait dies with it.
    static engine::Routine CRDelayFunction(float time, std::function<void()> callback);

    /// A new array of exactly `length` elements: the first ones copied, the rest defaultValue.
    template <typename T>
    static std::vector<T> ResizeArray(const std::vector<T>& input, int length, T defaultValue) {
        std::vector<T> out(length > 0 ? static_cast<size_t>(length) : 0, defaultValue);
        for (size_t i = 0; i < out.size() && i < input.size(); ++i) out[i] = input[i];
        return out;
    }

    /// Tests replace the device clock with their own (nullptr restores it).
    static void SetClockForTests(std::function<DateTime()> clock);
};

}  // namespace Corvid
