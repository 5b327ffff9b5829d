/*
 * Checks the HTTP client against a real server on the local machine, so no test needs an outside
 * network. Most tests start a request, step frames until it reports done and then read its status,
 * body or error; the blocking variant runs on a worker thread instead. SetUp waits until the
 * server is running before any request is made, and TearDown stops it before joining its thread.
 * The last two tests need no server and cover the address form used for logging and the
 * reachability override.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/net/Http.h"
#include "tests/support/Harness.h"

namespace {

struct HttpTest : ::testing::Test {
    testsupport::Harness h;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
        // The body of 200000 bytes is far above the 1000-byte cap that the failure test sets.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        server.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The 800 ms wait exceeds the 0.2-second limit of the time-out case but has to fit within
        // the default limit.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // The arguments are seconds and microseconds, so this is 0.2 seconds.
        server.set_read_timeout(0, 200000);
        // The system picks a free port, so runs side by side do not clash. Binding before the
        // thread starts means the port is known when a test builds its addresses.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes listen_after_bind return, without which the join would wait forever.
        // Destroying a thread that is still joinable would end the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }
    /// Steps frames until the request is done (a frame never waits for the network).
    int Wait(const std::shared_ptr<engine::HttpRequest>& r, int maxFrames = 45 * 20) {
        int frames = 0;
        // The loop also ends at the frame cap, so a caller has to check IsDone itself. With the 1
        // ms sleep, 900 frames last at least 0.9 seconds, longer than the 0.8 of the slow reply.
        while (!r->IsDone() && frames < maxFrames) {
            h.Step(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
};

TEST_F(HttpTest, GetReturnsTheBodyAfterPolling) {
    auto r = engine::Http::Get(Url("/hello"));
    // No frame has been stepped yet, so the request has to be open still, however quickly the
    // server answers.
    EXPECT_FALSE(r->IsDone());
    Wait(r);
    ASSERT_TRUE(r->IsDone());
    EXPECT_FALSE(r->IsNetworkError()) << r->Error();
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Body(), "hi there");
    EXPECT_EQ(engine::Http::RunningCount(), 0u);
}

TEST_F(HttpTest, RequestsCarryTheApplicationsUserAgent) {
    auto game = engine::Http::Get(Url("/agent"));
    Wait(game);
    EXPECT_EQ(game->Body(), "ObolArena/1");  // the game's identity, handed over by the harness
    // The identity is copied and only the user agent replaced, so its other fields stay as they
    // were.
    engine::AppIdentity other = engine::Application::identity();
    other.userAgent = "OtherGame/2";
    engine::Application::SetIdentity(other);
    auto r = engine::Http::Get(Url("/agent"));
    Wait(r);
    EXPECT_EQ(r->Body(), "OtherGame/2");
}

// Each kind of failure has to look the same to a caller: done, flagged as an error and with an
// empty body. That includes a reply cut off at the cap and a 404.
TEST_F(HttpTest, Failures) {
    engine::HttpOptions small;
    small.maxBodyBytes = 1000;
    engine::HttpOptions quick;
    quick.timeoutSeconds = 0.2;
    struct Case {
        const char* name;
        std::string url;
        engine::HttpOptions options;
    } cases[] = {{"over the size cap", Url("/big"), small},
                 {"HTTP 404", Url("/missing"), {}},
                 {"time-out", Url("/slow"), quick},
                 {"nobody listening", "http://127.0.0.1:1/", {}}};
    for (auto& c : cases) {
        auto r = engine::Http::Get(c.url, c.options);
        Wait(r);
        ASSERT_TRUE(r->IsDone()) << c.name;
        EXPECT_TRUE(r->IsNetworkError()) << c.name;
        EXPECT_TRUE(r->Body().empty()) << c.name;
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreAllowed) {
    testsupport::LogCapture log;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "not a url"}) {
        auto r = engine::Http::Get(url);
        // There is no Wait here: an address that is not allowed has to be refused within the call
        // to Get.
        EXPECT_TRUE(r->IsDone()) << url;
        EXPECT_TRUE(r->IsNetworkError()) << url;
    }
    EXPECT_FALSE(log.Contains("passwd"));
}

TEST_F(HttpTest, SlowReplyKeepsFramesRunning) {
    auto r = engine::Http::Get(Url("/slow"));
    int frames = Wait(r);
    EXPECT_FALSE(r->IsNetworkError()) << r->Error();
    EXPECT_EQ(r->Body(), "late");
    // The slow reply leaves time for hundreds of frames at about a millisecond each; 50 is a low
    // bound that a blocking call could not reach.
    EXPECT_GT(frames, 50);
}

TEST_F(HttpTest, BlockingGetForWorkerThreads) {
    std::shared_ptr<engine::HttpRequest> r;
    // The worker writes r through the captured reference, and the join makes that write visible
    // before it is read. No frame is stepped, so BlockingGet has to finish without polling.
    std::thread worker([&] { r = engine::Http::BlockingGet(Url("/hello")); });
    worker.join();
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->Body(), "hi there");
}

TEST_F(HttpTest, AbortEndsTheRequest) {
    auto r = engine::Http::Get(Url("/slow"));
    // Abort completes the request at once, without a further frame and without waiting for the
    // sleeping server.
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "aborted");
    EXPECT_EQ(engine::Http::RunningCount(), 0u);
}

TEST(HttpOrigin, LogsOnlySchemeAndHost) {
    // A query may hold a key and the part before the @ a password, so both are cut, along with the
    // path.
    EXPECT_EQ(engine::Http::LoggableOrigin("https://time.example.net/v2/get?key=SECRET"), "https://time.example.net");
    EXPECT_EQ(engine::Http::LoggableOrigin("https://user:pw@host.net/x"), "https://host.net");
    EXPECT_EQ(engine::Http::LoggableOrigin("nonsense"), "(invalid address)");
}

TEST(Reachability, OverrideForTests) {
    engine::Reachability::SetOverride(0);
    EXPECT_FALSE(engine::Reachability::InternetReachable());
    engine::Reachability::SetOverride(1);
    EXPECT_TRUE(engine::Reachability::InternetReachable());
    // The override is global, so it is taken off again to keep a forced state out of later tests.
    engine::Reachability::SetOverride(-1);
}

}  // namespace
