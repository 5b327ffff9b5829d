/*
 * Runs HTTP GET requests through libcurl, either in the background or blocking the caller. Get
 * adds a transfer to one shared multi handle, and Poll, called at each frame start, moves the
 * transfers on and completes the finished ones. BlockingGet uses its own handle and returns when
 * done. Both complete through the same Finish step. The shared handle and map have no lock, so
 * Get, Poll and the aborts belong on one thread.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

struct HttpDetail {
    // Curl calls this for each piece of the body as it arrives. With a cap of 1000 bytes and 900
    // already stored, a piece of 200 is refused whole. The error is set here first so that Finish
    // keeps it instead of curl's general write error.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* req = static_cast<HttpRequest*>(user);
        size_t n = size * count;
        if (req->mBody.size() + n > req->mCap) {
            req->mError = "reply larger than the size cap";
            return 0;  // makes curl stop the transfer
        }
        req->mBody.append(data, n);
        return n;
    }

    static bool Configure(CURL* easy, HttpRequest* req, const std::string& url, const HttpOptions& o) {
        req->mCap = o.maxBodyBytes;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // NewRequest checks only the first address; this holds redirects to the same two schemes.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Requests are minutes apart: a connection is closed after its transfer, not kept idle.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        long ms = static_cast<long>(o.timeoutSeconds * 1000.0);
        // Curl reads 0 as no limit of the caller's own, so a timeout that is zero, negative or
        // under a millisecond becomes 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms > 0 ? ms : 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms > 0 ? ms : 1L);
        // Refuses early a reply that announces a size over the cap. Write catches those that
        // announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpDetail::Write);
        // Curl keeps this raw pointer, so the request must outlive the transfer. The running map
        // sees to that for Get, and the local shared pointer for BlockingGet.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, req);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, Application::identity().userAgent.c_str());
        return true;
    }

    // The first error recorded wins: one from Write, then curl's own, then a status of 400 or
    // more. A 404 keeps its status but ends with an error and an empty body, so a failed request
    // never exposes partial data.
    static void Finish(HttpRequest* req, CURL* easy, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        req->mStatus = status;
        if (code != CURLE_OK && req->mError.empty()) req->mError = curl_easy_strerror(code);
        if (req->mError.empty() && status >= 400) req->mError = "HTTP status " + std::to_string(status);
        if (!req->mError.empty()) req->mBody.clear();
        req->mDone = true;
    }

    static void GlobalInit() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    /// Ends req at once with the error.
    static void Fail(HttpRequest& req, const char* error) {
        req.mError = error;
        req.mDone = true;
    }

    /// A new request for url. Only http and https are allowed: for any other address the
    /// request is already done with an error and the refusal is logged (by origin only).
    /// Otherwise curl is made ready for the process.
    static std::shared_ptr<HttpRequest> NewRequest(const std::string& url) {
        auto req = std::make_shared<HttpRequest>();
        // A prefix test that is case-sensitive, so a scheme in capitals is refused.
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
            Fail(*req, "only http and https addresses are allowed");
            Log::Error("[Http] refused request to {}", Http::LoggableOrigin(url));
            return req;
        }
        GlobalInit();
        return req;
    }
};

namespace {

struct Poller : EngineSystem {
    void FrameStart() override { Http::Poll(); }
};

struct MultiState {
    CURLM* multi = nullptr;
    // Owns each background request while it runs, so a caller may drop its pointer without
    // stopping the transfer. An entry is removed together with its handle's place in the multi
    // handle.
    std::unordered_map<CURL*, std::shared_ptr<HttpRequest>> running;
    Poller poller;
    bool registered = false;
};

MultiState& State() {
    static MultiState s;
    return s;
}

// Negative means no override.
std::atomic<int> sReachOverride{-1};

}  // namespace

void HttpRequest::Abort() {
    if (mDone) return;
    auto& s = State();
    if (mEasy && s.multi) {
        CURL* easy = static_cast<CURL*>(mEasy);
        // The handle must leave the multi handle before it is cleaned up. Later calls return at
        // the top because mDone is set.
        curl_multi_remove_handle(s.multi, easy);
        auto keep = s.running[easy];  // keeps *this alive until the end of the call
        s.running.erase(easy);
        curl_easy_cleanup(easy);
        mEasy = nullptr;
    }
    mError = "aborted";
    mBody.clear();
    mDone = true;
}

std::string Http::LoggableOrigin(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "(invalid address)";
    // The search starts after the scheme's own slashes. Path, query and fragment are cut because
    // they may carry private values; with none of them present, the whole text is kept.
    size_t end = url.find_first_of("/?#", scheme + 3);
    std::string origin = url.substr(0, end);
    size_t at = origin.find('@', scheme + 3);  // drop user:password@
    if (at != std::string::npos) origin = origin.substr(0, scheme + 3) + origin.substr(at + 1);
    return origin;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    auto req = HttpDetail::NewRequest(url);
    // A refused request is returned already finished, so callers handle it like any other failure.
    if (req->mDone) return req;
    auto& s = State();
    if (!s.multi) s.multi = curl_multi_init();
    // The poller is registered once, on the first accepted request. It lives in static storage, so
    // its address stays valid.
    if (!s.registered) {
        Engine::AddSystem(&s.poller, -90);
        s.registered = true;
    }
    CURL* easy = curl_easy_init();
    if (!easy || !s.multi) {
        HttpDetail::Fail(*req, "cannot start a transfer");
        if (easy) curl_easy_cleanup(easy);
        return req;
    }
    HttpDetail::Configure(easy, req.get(), url, options);
    req->mEasy = easy;
    // The map takes ownership before the transfer can start. Even one that ends at once is
    // completed by a later Poll, not here.
    s.running[easy] = req;
    curl_multi_add_handle(s.multi, easy);
    int still = 0;
    curl_multi_perform(s.multi, &still);  // starts the connection without waiting for it
    return req;
}

std::shared_ptr<HttpRequest> Http::BlockingGet(const std::string& url, const HttpOptions& options) {
    auto req = HttpDetail::NewRequest(url);
    if (req->mDone) return req;
    CURL* easy = curl_easy_init();
    if (!easy) {
        HttpDetail::Fail(*req, "cannot start a transfer");
        return req;
    }
    HttpDetail::Configure(easy, req.get(), url, options);
    CURLcode code = curl_easy_perform(easy);
    HttpDetail::Finish(req.get(), easy, code);
    curl_easy_cleanup(easy);
    return req;
}

void Http::Poll() {
    auto& s = State();
    if (!s.multi || s.running.empty()) return;
    int still = 0;
    curl_multi_perform(s.multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first, since removing the handle invalidates the
        // message.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = s.running.find(easy);
        curl_multi_remove_handle(s.multi, easy);
        if (it != s.running.end()) {
            // This copy keeps the request alive after its map entry is erased, until Finish has
            // written the result.
            auto req = it->second;
            s.running.erase(it);
            req->mEasy = nullptr;
            HttpDetail::Finish(req.get(), easy, code);
        }
        curl_easy_cleanup(easy);
    }
}

size_t Http::RunningCount() { return State().running.size(); }

void Http::AbortAll() {
    // Looping over the copy keeps the iterators valid and each request alive while it is aborted.
    auto running = State().running;  // Abort erases from the map
    for (auto& [easy, req] : running) req->Abort();
}

bool Reachability::InternetReachable() {
    int forced = sReachOverride.load();
    // An override of 1 means reachable, and 0 or any other non-negative value means unreachable.
    if (forced >= 0) return forced == 1;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Looks only at local interfaces and sends nothing. One that is up, running and not loopback
    // is enough; entries without an address are skipped.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        if (running && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
    return up;
}

void Reachability::SetOverride(int state) { sReachOverride.store(state); }

}  // namespace engine
