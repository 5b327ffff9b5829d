#pragma once
// SdkThread: the one worker thread of an SDK stand-in. Posted tasks run on it in due-time
// order (equal times in posting order). The destructor drops what has not run and joins.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    /// Any thread: runs task on the worker after delaySeconds of real time.
    void Post(std::function<void()> task, double delaySeconds = 0);
    /// Drops every task that has not started yet.
    void Clear();
    /// True on the worker thread itself.
    bool IsWorker() const { return std::this_thread::get_id() == mThread.get_id(); }
    /// Blocks until every task due now has run (tests). Must not be called on the worker.
    void Flush();

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        uint64_t seq;
        std::function<void()> fn;
    };
    void Run();
    std::mutex mMutex;
    std::condition_variable mCv;
    std::vector<Task> mTasks;
    uint64_t mNextSeq = 0;
    uint64_t mDoneSeq = 0;
    bool mStop = false;
    bool mBusy = false;
    std::thread mThread;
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
