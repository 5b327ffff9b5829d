#pragma once
// SdkThread: the one worker thread of an SDK stand-in. Posted tasks run on it in due-time
// order (equal times in posting order). The destructor drops what has not run and joins.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

class SdkThread {
public:
    SdkThread();
    /// Drops what has not run and joins. When the last owner goes away inside one of this
    /// thread's own tasks (a task held the final reference), the worker is detached instead and
    /// ends as soon as that task returns.
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    /// Any thread: runs task on the worker after delaySeconds of real time.
    void Post(std::function<void()> task, double delaySeconds = 0);
    /// Drops every task that has not started yet.
    void Clear();
    /// True on the worker thread itself.
    bool IsWorker() const { return std::this_thread::get_id() == mWorkerId; }
    /// Blocks until every task due now has run (tests). Must not be called on the worker.
    void Flush();

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        uint64_t seq;
        std::function<void()> fn;
    };
    // Shared with the worker so a detached worker never touches a destroyed SdkThread.
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::vector<Task> tasks;
        uint64_t nextSeq = 0;
        uint64_t doneSeq = 0;
        bool stop = false;
        bool busy = false;
    };
    static void Run(State& state);
    std::shared_ptr<State> mState;
    std::thread mThread;
    std::thread::id mWorkerId;
};

/// Appends one JSON line per call to a file in the data folder; safe from any thread.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : mFileName(std::move(fileName)) {}
    /// Logs the file error (not the line) and returns false when the write fails.
    bool Append(const std::string& jsonLine);
    std::string Path() const;

private:
    std::string mFileName;
    std::mutex mMutex;
};

}  // namespace engine::sdk
