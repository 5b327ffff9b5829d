#pragma once
// HTTP GET without blocking the frame. Get() starts a request on the shared transfer set, which
// the engine polls once per frame (a system registered on first use); the caller polls
// IsDone() once per frame, e.g. co_await WaitUntil([&r] { return r->IsDone(); }).
// TLS peers and host names are always verified, only http and https are allowed (also on
// redirects), every request has a time-out and a cap on the reply size. URLs are never logged
// with their query (it may carry a key).
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    double timeoutSeconds = 10.0;
    size_t maxBodyBytes = 1 << 20;
};

/// One request. Written by the poller on the main thread, read by the caller on the main thread.
class HttpRequest {
public:
    bool IsDone() const { return mDone; }
    /// A transport failure, time-out, over-size reply or an HTTP status of 400 or more.
    bool IsNetworkError() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }
    long Status() const { return mStatus; }
    const std::string& Body() const { return mBody; }
    /// Stops the transfer; the request reads as done with the error "aborted".
    void Abort();

private:
    friend class Http;
    friend struct HttpDetail;
    bool mDone = false;
    long mStatus = 0;
    std::string mError;
    std::string mBody;
    size_t mCap = 0;
    void* mEasy = nullptr;
};

class Http {
public:
    /// Main thread: starts a GET. A malformed or non-http(s) URL gives a request that is
    /// already done with an error.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    /// Any thread: a GET that blocks until it ends (for SDK worker threads only, never the
    /// main thread). Same checks, time-out and cap as Get.
    static std::shared_ptr<HttpRequest> BlockingGet(const std::string& url, const HttpOptions& options = {});
    /// Advances every running transfer once; the engine calls it each frame.
    static void Poll();
    static size_t RunningCount();
    /// Stops every running transfer (shutdown, tests).
    static void AbortAll();
    /// "https://host" of a URL: what may be logged of it.
    static std::string LoggableOrigin(const std::string& url);
};

/// Whether the internet is reachable: a network interface other than loopback is up, unless a
/// test forced the answer.
class Reachability {
public:
    static bool InternetReachable();
    /// Tests: 1 reachable, 0 unreachable, -1 ask the system again.
    static void SetOverride(int state);
};

}  // namespace engine
