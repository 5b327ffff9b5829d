/*
 * Provides clock, formatting, version and path helpers over the device and application layers. The
 * time getters all go through GetCurrentTime, so a test clock changes every one of them. The
 * version number, device id and save path are kept in file statics; the last two are compared with
 * the device layer on each call, while the version stays until a run-state reset.
 */
#include "framework/Utility.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "framework/Singleton.h"

namespace Corvid {

namespace {
// Negative means not computed yet.
int sVersionNumber = -1;
std::string sDeviceUDID;
std::string sSavePath;
std::function<DateTime()> sClock;
}  // namespace

// Both follow the device layer's own cache, so a test that switches the data folder or the
// device id (Device::ResetCache) is seen here too.
const std::string& Utility::GetUDID() {
    const std::string& id = engine::Device::DeviceId();
    // Callers hold a reference to this static, so a changed id shows through references they
    // already have.
    if (sDeviceUDID != id) sDeviceUDID = id;
    return sDeviceUDID;
}

DateTime Utility::GetCurrentTime() {
    if (sClock) return sClock();
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is a tenth of a microsecond, hence the factor 10.
    return DateTime{DateTime::kUnixEpochTicks + us * 10};
}

DateTime Utility::GetCurrentDate() { return GetCurrentTime().Date(); }

double Utility::GetCurrentTimeSecond() { return GetCurrentTime().TotalSeconds(); }

std::string Utility::TimeFormat(float time) {
    // Rounding up keeps a countdown from showing zero early: 0.2 gives 00:00:01, and 3661.2
    // becomes 3662, shown as 01:01:02.
    double t = std::ceil(static_cast<double>(time));
    if (!(t >= 0)) t = 0;  // negative or NaN countdowns show zero
    long long total = static_cast<long long>(t);
    long long hours = total / 3600;
    long long minutes = (total - hours * 3600) / 60;
    long long seconds = total - hours * 3600 - minutes * 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buf;
}

// Splits at the dots and adds the parts up from the last: "1.4.12" gives 12 + 4*10 + 1*100 = 152.
// An empty string counts as one empty part, which is logged and gives 0.
int Utility::ComputeVersionNumber(const std::string& version) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    long long result = 0, weight = 1;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it, weight *= 10) {
        const std::string& p = *it;
        // At most nine digits, so std::stoll cannot throw for range.
        bool ok = !p.empty() && p.size() < 10;
        for (char c : p) ok = ok && c >= '0' && c <= '9';
        if (!ok) {
            engine::Log::Error("[Utility] version part '{}' of '{}' is not a number; counted as 0", p, version);
            // The loop step still raises the weight, so a bad part keeps its place: "2.x.5" gives
            // 205.
            continue;
        }
        result += std::stoll(p) * weight;
        if (weight > 1'000'000'000LL) break;
    }
    return result > 2147483647LL ? 2147483647 : static_cast<int>(result);
}

int Utility::GetVersionNumber() {
    if (sVersionNumber < 0) sVersionNumber = ComputeVersionNumber(engine::Application::Version());
    return sVersionNumber;
}

const std::string& Utility::GetSavePath() {
    const std::string& folder = engine::Device::DataFolder();
    // Compares length and prefix rather than building the joined string on each call; the extra 1
    // is the slash.
    if (sSavePath.size() != folder.size() + 1 || sSavePath.compare(0, folder.size(), folder) != 0)
        sSavePath = folder + "/";
    return sSavePath;
}

// Both parameters are taken by value so that they live in the coroutine frame across the wait.
engine::Routine Utility::CRDelayFunction(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds(time);
    if (callback) callback();
}

void Utility::SetClockForTests(std::function<DateTime()> clock) { sClock = std::move(clock); }

CORVID_RUN_STATE("Utility clock and caches", [] {
    sClock = nullptr;
    sVersionNumber = -1;
    sSavePath.clear();
});

}  // namespace Corvid
