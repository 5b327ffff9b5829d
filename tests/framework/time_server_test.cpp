/*
 * Tests how TimeServer reads a reply body and how it spaces its requests over three sources. The
 * table test calls ReadReply directly; the others run a real HTTP server on a loopback port in its
 * own thread, with one path for each source. Such a test scripts the replies, calls Boot, then
 * steps frames until the request or answer count moves, and measures the waits in game time. The
 * scripted replies and the last key seen are shared with the server's threads, so access to them
 * goes through the mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/time/TimeServer.h"
#include "services/GameTracking.h"
#include "tests/services/Fakes.h"

using Corvid::DateTime;
using Corvid::TimeServer;
using Format = TimeServer::TimeTypeFormat;

namespace {

// ---- reading one reply ----

TEST(TimeServerReply, Table) {
    const int64_t unix2026 = 1780272000;  // 2026-06-01T00:00:00Z
    // Ticks are 100 ns long, hence 10,000,000 a second. A file time counts from 1601, so the
    // distance between the two epochs is added to the Unix time.
    const int64_t file2026 = (DateTime::kUnixEpochTicks - DateTime::kFileTimeEpochTicks) + unix2026 * 10'000'000LL;
    // A reply can be bad without being a parse error: only text that is not JSON sets parseError,
    // and an empty body does not. The range cases sit on its edges: 946684800 is the first second
    // of 2000, and 4133980800 the first of 2101. The huge values would overflow 64 bits if they
    // were converted to ticks unchecked.
    struct Case {
        const char* name;
        std::string body;
        Format format;
        const char* field;
        bool good;
        bool parseError;
    } cases[] = {
        {"seconds", R"({"unixtime":1780272000})", Format::Second, "unixtime", true, false},
        {"file time", "{\"currentFileTime\":" + std::to_string(file2026) + "}", Format::FileTime, "currentFileTime", true, false},
        {"timestamp", R"({"timestamp":1780272000,"zone":"UTC"})", Format::Second, "timestamp", true, false},
        {"ticks", "{\"t\":" + std::to_string(unix2026 * 10'000'000LL) + "}", Format::Tick, "t", true, false},
        {"decimal", R"({"unixtime":1780272000.5})", Format::Second, "unixtime", false, false},
        {"text value", R"({"unixtime":"1780272000"})", Format::Second, "unixtime", false, false},
        {"missing field", R"({"other":1})", Format::Second, "unixtime", false, false},
        {"not an object", R"([1780272000])", Format::Second, "unixtime", false, false},
        {"empty body", "", Format::Second, "unixtime", false, false},
        {"not JSON", "<html>busy</html>", Format::Second, "unixtime", false, true},
        {"before 2000", R"({"unixtime":946684799})", Format::Second, "unixtime", false, false},
        {"first second of 2000", R"({"unixtime":946684800})", Format::Second, "unixtime", true, false},
        {"after 2100", R"({"unixtime":4133980800})", Format::Second, "unixtime", false, false},
        {"negative", R"({"unixtime":-5})", Format::Second, "unixtime", false, false},
        {"huge seconds", R"({"unixtime":9223372036854775807})", Format::Second, "unixtime", false, false},
        {"huge file time", R"({"currentFileTime":9223372036854775807})", Format::FileTime, "currentFileTime", false, false},
        {"beyond 64 bits", R"({"unixtime":18446744073709551615})", Format::Second, "unixtime", false, false},
    };
    for (auto& c : cases) {
        // Starts as true, so the check below also proves that ReadReply clears it.
        bool parseError = true;
        auto got = TimeServer::ReadReply(c.body, {"", c.field, c.format}, parseError);
        EXPECT_EQ(got.has_value(), c.good) << c.name;
        EXPECT_EQ(parseError, c.parseError) << c.name;
        if (got && c.good && std::string(c.name) != "first second of 2000") {
            EXPECT_EQ(got->ToIso8601(), "2026-06-01T00:00:00Z") << c.name;
        }
    }
}

// ---- the request routine against a loopback server ----

struct Reply {
    int status = 200;
    std::string body;
    // How long the server holds the answer back, for slow replies and time-outs.
    int delayMs = 0;
};

struct TimeServerTest : ::testing::Test {
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    Reply replies[3];
    // Requests that reached the server, by source. They are atomic because the tests read them
    // without the mutex.
    std::atomic<int> hits[3] = {0, 0, 0};
    std::string lastQueryKey;
    std::unique_ptr<servicetest::ServiceEnv> env;
    TimeServer* ts = nullptr;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            server.Get("/s" + std::to_string(i), [this, i](const httplib::Request& req, httplib::Response& res) {
                // The reply is copied under the lock and the lock is dropped before the delay, so
                // SetReply never waits for a slow answer.
                Reply r;
                {
                    std::lock_guard lock(mutex);
                    r = replies[i];
                    if (req.has_param("key")) lastQueryKey = req.get_param_value("key");
                }
                // Counted before the delay, so a request that times out is still a hit.
                ++hits[i];
                if (r.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
                res.status = r.status;
                res.set_content(r.body, "application/json");
            });
        }
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        server.set_read_timeout(0, 200000);
        // Binding before the thread starts makes the port known to Boot. The wait below lets SetUp
        // return only once the server is listening.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // The order matters: the game objects go first so that nothing sends a new request, then
        // the running requests are dropped, and then stop() ends the listening loop so that join()
        // can return. The thread is not joinable if SetUp failed to get a port.
        env.reset();
        engine::Http::AbortAll();
        server.stop();
        if (serverThread.joinable()) serverThread.join();
    }
    void SetReply(int i, Reply r) {
        std::lock_guard lock(mutex);
        replies[i] = std::move(r);
    }
    // Starts a fresh game environment whose three sources point at the loopback server. Call
    // SetReply first, since the first request may go out during the step made here. The online
    // state is set before the TimeServer exists, so its first check already sees it.
    void Boot(double timeoutSeconds = 5.0, bool online = true) {
        auto s = servicetest::TestSettings();
        std::string base = "http://127.0.0.1:" + std::to_string(port);
        s["timeServer"]["urls"] = {base + "/s0", base + "/s1", base + "/s2?key={key}&format=json"};
        s["timeServer"]["timeoutSeconds"] = timeoutSeconds;
        env = std::make_unique<servicetest::ServiceEnv>(s);
        engine::Reachability::SetOverride(online ? 1 : 0);
        engine::GameObject::Create("Tracking")->AddComponent<obol::GameTracking>();
        ts = engine::GameObject::Create("Time")->AddComponent<TimeServer>();
        env->h.Step(1);
        env->hosted->Flush();
    }
    /// Steps frames (with a short real pause each, so loopback replies can arrive) until pred.
    template <typename P>
    bool StepUntil(P pred, int maxFrames) {
        // The condition is tested before each step, so one that already holds costs no game time.
        // The real pause is made only while a request runs; a wait of 300 game seconds (13,500
        // frames) would otherwise take far longer.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            env->h.Step(1);
            if (engine::Http::RunningCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }
    /// Game time of the next answer, then of the request after it.
    std::pair<double, double> NextAnswerAndRequest(int maxSeconds = 400) {
        // The count is taken first, so only an answer that arrives from now on ends the wait.
        int answers = ts->AnswerCount();
        EXPECT_TRUE(StepUntil([&] { return ts->AnswerCount() > answers; }, 45 * 20)) << "no answer";
        double answeredAt = engine::Time::time;
        // Requests exceed answers by one exactly while a request is on its way, so this stops in
        // the frame that sends the next one.
        EXPECT_TRUE(StepUntil([&] { return ts->RequestCount() == ts->AnswerCount() + 1; }, 45 * maxSeconds))
            << "no next request";
        return {answeredAt, engine::Time::time};
    }
    static std::string Unix(int64_t s) { return "{\"unixtime\":" + std::to_string(s) + "}"; }
};

constexpr int64_t kServerNow = 1780272000;  // 2026-06-01T00:00:00Z
// One frame of game time at 45 frames a second; waits are checked to within two frames.
constexpr double kFrame = 1.0 / 45.0;

TEST_F(TimeServerTest, GoodAnswerSetsTheTimeAndRefreshesTheSameSource300sLater) {
    SetReply(0, {200, Unix(kServerNow)});
    Boot();
    EXPECT_FALSE(ts->IsServerTime());
    auto [answered, next] = NextAnswerAndRequest();
    EXPECT_TRUE(ts->IsServerTime());
    EXPECT_TRUE(ts->IsTimeUpdated());
    EXPECT_NEAR(next - answered, 300.0, 2 * kFrame);
    EXPECT_EQ(ts->CurrentServerIndex(), 0);
    EXPECT_EQ(hits[1].load(), 0);
    // About 300 s of real time passed in the headless clock since the answer.
    double drift = ts->CurrentDateTime() - DateTime::FromYmd(2026, 6, 1);
    EXPECT_NEAR(drift, 300.0, 1.0);
}

TEST_F(TimeServerTest, FailuresMoveThroughTheSourcesAt5sAndRestartAfter30s) {
    for (int i = 0; i < 3; ++i) SetReply(i, {500, "oops"});
    Boot();
    std::vector<double> gaps;
    for (int k = 0; k < 3; ++k) {
        auto [a, r] = NextAnswerAndRequest();
        gaps.push_back(r - a);
    }
    EXPECT_NEAR(gaps[0], 5.0, 2 * kFrame);
    EXPECT_NEAR(gaps[1], 5.0, 2 * kFrame);
    // The third failure has no source left to move on to, so the round starts again at source 0
    // after the longer wait.
    EXPECT_NEAR(gaps[2], 30.0, 2 * kFrame);
    // TimeServer counts a request when it sends it, and the server may see it a little later, so
    // the second hit is waited for.
    EXPECT_TRUE(StepUntil([&] { return hits[0].load() == 2; }, 45 * 5));
    EXPECT_EQ(hits[1].load(), 1);
    EXPECT_EQ(hits[2].load(), 1);
    EXPECT_FALSE(ts->IsServerTime());
    EXPECT_TRUE(env->hosted->Events("TIMESERVER_FAIL").empty()) << "network errors are not reported";
}

TEST_F(TimeServerTest, ARunOfFailuresLogsItsFirstFailureAndTheRecoveryOnly) {
    for (int i = 0; i < 3; ++i) SetReply(i, {500, "oops"});
    testsupport::LogCapture log;
    Boot();
    for (int k = 0; k < 5; ++k) NextAnswerAndRequest();  // every source, then two more rounds' worth
    // This text starts failure and recovery lines alike, so the count goes to 1 here, 2 after the
    // recovery and 3 after the next failure.
    EXPECT_EQ(log.Count("[TimeServer] time source"), 1);
    EXPECT_EQ(log.Count("time source 0 failed"), 1);

    for (int i = 0; i < 3; ++i) SetReply(i, {200, Unix(kServerNow)});
    ASSERT_TRUE(StepUntil([&] { return ts->IsServerTime(); }, 45 * 40));
    // The sixth request is already on its way when the replies change and may still get the old
    // 500, so the source that recovers is read and not assumed.
    const int next = ts->CurrentServerIndex();
    EXPECT_EQ(log.Count("time source " + std::to_string(next) + " answered"), 1);

    // A later failure (of the refresh 300 s on) starts a new run, which is logged again.
    SetReply(next, {500, "oops"});
    const int answers = ts->AnswerCount();
    // Waits for two failed answers, the refresh and the try 5 s later; the second one must add no
    // log line.
    ASSERT_TRUE(StepUntil([&] { return ts->AnswerCount() > answers + 1; }, 45 * 320));
    EXPECT_EQ(log.Count("failed"), 2);
    EXPECT_EQ(log.Count("[TimeServer] time source"), 3);
}

TEST_F(TimeServerTest, FailedRefreshKeepsTheOldOffset) {
    SetReply(0, {200, Unix(kServerNow)});
    Boot();
    NextAnswerAndRequest();
    DateTime before = ts->CurrentDateTime();
    // Taken together with the date above, so both differences below cover the same span.
    double t0 = engine::Time::realtimeSinceStartup;
    SetReply(0, {503, ""});
    NextAnswerAndRequest();
    SetReply(1, {503, ""});
    NextAnswerAndRequest();
    EXPECT_TRUE(ts->IsServerTime());
    // The two flags part here: the server time stays in use, but it no longer counts as freshly
    // updated.
    EXPECT_FALSE(ts->IsTimeUpdated());
    double elapsed = engine::Time::realtimeSinceStartup - t0;
    EXPECT_NEAR(ts->CurrentDateTime() - before, elapsed, 1e-3);
}

TEST_F(TimeServerTest, BadBodiesAndOutOfRangeValues) {
    struct Case {
        const char* name;
        std::string body;
        bool event;
    } cases[] = {{"not JSON", "garbage{", true},
                 {"decimal", R"({"unixtime":1780272000.25})", false},
                 {"year 2150", Unix(5680281600), false},
                 {"empty", "", false}};
    for (auto& c : cases) {
        SetReply(0, {200, c.body});
        // Being bad too, this reply keeps IsServerTime() false even if the second source answers
        // before the checks.
        SetReply(1, {200, "{\"currentFileTime\":1}"});  // 1601: out of range as well
        Boot();
        auto [a, r] = NextAnswerAndRequest();
        EXPECT_NEAR(r - a, 5.0, 2 * kFrame) << c.name;
        EXPECT_EQ(ts->CurrentServerIndex(), 1) << c.name;
        EXPECT_FALSE(ts->IsServerTime()) << c.name;
        auto sent = env->hosted->Events("TIMESERVER_FAIL");
        ASSERT_EQ(sent.size(), c.event ? 1u : 0u) << c.name;
        if (c.event) {
            // The event names the source that failed, as its index in text form.
            EXPECT_EQ(std::get<std::string>(sent[0].Find("server")->value), "0");
        }
        // Boot builds the new environment before its assignment drops the old one, so the old one
        // has to go here.
        env.reset();
    }
}

TEST_F(TimeServerTest, SlowReplyDoesNotBlockTheFrame) {
    SetReply(0, {200, Unix(kServerNow), 300});
    Boot();
    int frames = engine::Time::frameCount;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return ts->IsServerTime(); }, 45 * 60));
    auto took = std::chrono::steady_clock::now() - start;
    // The bound is a little under the 300 ms delay to leave room for timing differences.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_GT(engine::Time::frameCount - frames, 20) << "frames kept running while the reply was on its way";
}

TEST_F(TimeServerTest, TimeOutCountsAsAFailedAnswer) {
    // The first source answers well after the timeout; the second has the whole timeout to answer,
    // with room for a loaded machine under a sanitizer.
    SetReply(0, {200, Unix(kServerNow), 4000});
    SetReply(1, {200, "{\"currentFileTime\":" +
                          std::to_string((DateTime::kUnixEpochTicks - DateTime::kFileTimeEpochTicks) +
                                         kServerNow * 10'000'000LL) +
                          "}"});
    Boot(/*timeoutSeconds=*/2.0);
    ASSERT_TRUE(StepUntil([&] { return ts->IsServerTime(); }, 45 * 240));
    EXPECT_EQ(ts->CurrentServerIndex(), 1);
    // Only the day is compared, because the clock has moved on by an amount that depends on when
    // the answer came.
    EXPECT_EQ(ts->CurrentDateTime().Date(), DateTime::FromYmd(2026, 6, 1));
}

TEST_F(TimeServerTest, ThirdSourceGetsTheKeyWhichIsNeverLogged) {
    SetReply(0, {500, ""});
    SetReply(1, {500, ""});
    SetReply(2, {200, R"({"status":"OK","timestamp":1780272000})"});
    testsupport::LogCapture log;
    Boot();
    ASSERT_TRUE(StepUntil([&] { return ts->IsServerTime(); }, 45 * 30));
    EXPECT_EQ(ts->CurrentServerIndex(), 2);
    {
        // The key was written by a server thread, which takes the same mutex.
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastQueryKey, "ABCDEF123456");
    }
    EXPECT_FALSE(log.Contains("ABCDEF123456"));
    // The address must stay out of the log as well, since the key is part of its query.
    EXPECT_FALSE(log.Contains("/s2"));
}

TEST_F(TimeServerTest, OfflineSendsNothingAndChecksEvery30s) {
    SetReply(0, {200, Unix(kServerNow)});
    Boot(5.0, /*online=*/false);
    double start = engine::Time::time;
    env->h.Step(45 * 100);
    EXPECT_EQ(ts->RequestCount(), 0);
    EXPECT_EQ(hits[0].load(), 0);
    EXPECT_FALSE(ts->IsServerTime());
    engine::Reachability::SetOverride(1);
    ASSERT_TRUE(StepUntil([&] { return ts->RequestCount() == 1; }, 45 * 40));
    // Checks at about 30, 60 and 90 s find no connection during the 100 s offline, so the first
    // request goes out with the check at 120 s.
    EXPECT_NEAR(engine::Time::time - start, 120.0, 2 * kFrame);
}

}  // namespace
