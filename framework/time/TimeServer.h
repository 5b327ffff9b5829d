#pragma once
// TimeServer: a current date-time that does not follow the device clock, for the daily reset.
// It asks three web time services in turn and keeps the offset between the answer and the real
// time since start. Scene component of the start scene; I() never creates one.
//
// The request routine runs on the main thread: every request is asynchronous and polled once
// per frame, so the offset and the flags are only written there. Waits count game time.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/DateTime.h"
#include "framework/Singleton.h"

namespace Corvid {

class TimeServer : public ManualSingletonComponent<TimeServer> {
    OBOL_COMPONENT(TimeServer)
public:
    enum class TimeTypeFormat { Second = 0, Tick = 1, FileTime = 2 };

    struct TimerServerFormat {
        std::string ServerURL;
        std::string TimeField;
        TimeTypeFormat SecondTypeFormat = TimeTypeFormat::Second;
    };

    /// A source answered with a body that is not JSON (its index); network errors and values
    /// out of range do not count. The analytics report it.
    static inline engine::Event<int> EventOnUnreadableReply;

    static constexpr float kRefreshSeconds = 300.0f;
    static constexpr float kNextSourceSeconds = 5.0f;
    static constexpr float kAllFailedSeconds = 30.0f;
    static constexpr float kOfflineSeconds = 30.0f;

    /// At least one source has answered since the application started.
    bool IsServerTime() const { return mIsServerTime; }
    /// 1970-01-01 + the offset + the real time since start. Test IsServerTime first.
    DateTime CurrentDateTime() const;

    bool IsTimeUpdated() const { return mIsTimeUpdated; }
    int CurrentServerIndex() const { return mCurrentServerIndex; }
    /// Requests sent and answers handled so far (for diagnostics and tests).
    int RequestCount() const { return mRequestCount; }
    int AnswerCount() const { return mAnswerCount; }
    const std::array<TimerServerFormat, 3>& ServerInfo() const { return mServerInfo; }

    /// The date-time of one reply body, or nothing for a failed answer. parseError is set when
    /// the body could not be parsed as JSON (the only failure that is reported). A date outside
    /// the years 2000-2100 is a failed answer.
    static std::optional<DateTime> ReadReply(const std::string& body, const TimerServerFormat& format, bool& parseError);

    void Awake() override;
    void Start() override;

    engine::Routine CRRequestServerTime();

private:
    std::array<TimerServerFormat, 3> mServerInfo;
    int mCurrentServerIndex = 0;
    bool mIsServerTime = false;
    double mOffsetTime = 0;
    DateTime mBeginDefaultTime = DateTime::FromYmd(1970, 1, 1);
    bool mIsTimeUpdated = false;
    bool mFailing = false;  ///< the last answer failed (its failure was logged)
    int mRequestCount = 0;
    int mAnswerCount = 0;
};

}  // namespace Corvid
