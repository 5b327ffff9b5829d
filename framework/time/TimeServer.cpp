/*
 * Keeps a clock that is set from web answers and carried forward by the time since start. Awake
 * fills the three sources from the settings, then Start launches one endless routine that
 * requests, reads the reply and either stores a new offset or moves to the next source. ReadReply
 * does the checking and holds no state, so it can be called alone. CurrentDateTime only adds the
 * stored offset, so reading the time never waits for the network.
 */
#include "framework/time/TimeServer.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/resources/JsonTypes.h"
#include "engine/sdk/Settings.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(TimeServer)
void TimeServer::DescribeFields(engine::ComponentType<TimeServer>&) {}

namespace {
// The accepted answers: 2000-01-01 up to the end of 2100.
const DateTime kEarliest = DateTime::FromYmd(2000, 1, 1);
// An exclusive bound: midnight of this day is already refused.
const DateTime kLatest = DateTime::FromYmd(2101, 1, 1);

std::string WithKey(std::string url, const std::string& key) {
    const std::string mark = "{key}";
    // The search resumes behind the inserted key, so a key that itself contains the mark cannot
    // make the loop run forever.
    for (size_t at = url.find(mark); at != std::string::npos; at = url.find(mark, at + key.size()))
        url.replace(at, mark.size(), key);
    return url;
}
}  // namespace

void TimeServer::Awake() {
    auto urls = engine::Settings::Value("/timeServer/urls");
    std::string key = engine::Settings::String("/timeServer/apiKey");
    const char* fields[3] = {"unixtime", "currentFileTime", "timestamp"};
    const TimeTypeFormat formats[3] = {TimeTypeFormat::Second, TimeTypeFormat::FileTime, TimeTypeFormat::Second};
    // Address, field name and format belong together by index. A missing address is logged and
    // leaves an empty one in the slot, so the rotation still runs over three sources.
    for (int i = 0; i < 3; ++i) {
        std::string url;
        if (urls.is_array() && i < static_cast<int>(urls.size()) && urls[i].is_string()) url = urls[i].get<std::string>();
        else engine::Log::Error("[TimeServer] no address for time source {} in the settings", i);
        mServerInfo[i] = {WithKey(url, key), fields[i], formats[i]};
    }
}

void TimeServer::Start() { StartRoutine(CRRequestServerTime()); }

DateTime TimeServer::CurrentDateTime() const {
    // With an answer of 1000 s after 1970 handled 20 s after start, the offset is 980; at 50 s
    // this gives 1030 s after 1970. Before the first answer the offset is 0.
    return mBeginDefaultTime.AddSeconds(mOffsetTime + engine::Time::realtimeSinceStartup);
}

std::optional<DateTime> TimeServer::ReadReply(const std::string& body, const TimerServerFormat& format, bool& parseError) {
    parseError = false;
    // An empty body fails without setting parseError, so it raises no unreadable-reply event.
    if (body.empty()) return std::nullopt;
    engine::json j;
    try {
        j = engine::json::parse(body);
    } catch (const std::exception&) {
        parseError = true;
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains(format.TimeField)) return std::nullopt;
    const auto& v = j[format.TimeField];
    if (!v.is_number_integer()) return std::nullopt;
    // Values above the signed range would wrap to a negative number in the conversion below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    const int64_t value = v.get<int64_t>();

    // Every format is range-checked before it is scaled, so the 64-bit arithmetic cannot overflow.
    int64_t lo = 0, hi = 0;
    int64_t origin = 0, scale = 1;
    switch (format.SecondTypeFormat) {
        case TimeTypeFormat::Second:
            origin = DateTime::kUnixEpochTicks;
            scale = DateTime::kTicksPerSecond;
            break;
        case TimeTypeFormat::Tick: origin = DateTime::kUnixEpochTicks; break;
        case TimeTypeFormat::FileTime: origin = DateTime::kFileTimeEpochTicks; break;
    }
    // The bounds are converted into the source's own unit. For Second, lo is 946684800 and hi is
    // 4133980800, so a reply in milliseconds falls outside and is refused.
    lo = (kEarliest.ticks - origin) / scale;
    hi = (kLatest.ticks - origin) / scale;
    if (value < lo || value >= hi) return std::nullopt;
    return DateTime{origin + value * scale};
}

engine::Routine TimeServer::CRRequestServerTime() {
    while (true) {
        // Being offline is not a failed source: the index and the flags stay as they are.
        if (!engine::Reachability::InternetReachable()) {
            co_await engine::WaitForSeconds(kOfflineSeconds);
            continue;
        }
        const int index = mCurrentServerIndex;
        const TimerServerFormat& source = mServerInfo[index];
        engine::HttpOptions options;
        options.timeoutSeconds = engine::Settings::Number("/timeServer/timeoutSeconds", 10.0);
        options.maxBodyBytes = 64 * 1024;
        auto request = engine::Http::Get(source.ServerURL, options);
        ++mRequestCount;
        while (!request->IsDone()) co_await engine::NextFrame();  // polled once per frame
        ++mAnswerCount;

        std::optional<DateTime> answer;
        if (!request->IsNetworkError()) {
            bool parseError = false;
            answer = ReadReply(request->Body(), source, parseError);
            if (parseError) EventOnUnreadableReply.Invoke(index);
        }
        if (answer) {
            if (mFailing) engine::Log::Info("[TimeServer] time source {} answered; server time is back", index);
            mFailing = false;
            mIsTimeUpdated = true;
            mIsServerTime = true;
            // Time since start is subtracted here because CurrentDateTime adds it back on each
            // read. The index is left alone, so the next refresh asks the same source.
            mOffsetTime = (*answer - mBeginDefaultTime) - engine::Time::realtimeSinceStartup;
            co_await engine::WaitForSeconds(kRefreshSeconds);
            continue;
        }
        // The address may carry a key: only the source index is logged. Only the first failure
        // of a run of failures is logged; the retries go on quietly until a source answers.
        if (!mFailing)
            engine::Log::Warning("[TimeServer] time source {} failed{}; retrying quietly until a source answers",
                                 index, request->IsNetworkError() ? ": " + request->Error() : std::string());
        mFailing = true;
        // mIsServerTime and the offset are kept, so after an earlier answer the clock runs on from
        // it through later failures.
        mIsTimeUpdated = false;
        mCurrentServerIndex = (mCurrentServerIndex + 1) % 3;
        // The index was just advanced, so 0 means the rotation wrapped: going from 0 to 1 waits 5
        // s, from 2 to 0 waits 30 s.
        co_await engine::WaitForSeconds(mCurrentServerIndex == 0 ? kAllFailedSeconds : kNextSourceSeconds);
    }
}

}  // namespace Corvid
