#pragma once
// SdkThread: the one worker thread of an SDK stand-in. Posted tasks run on it in due-time
// order (equal times in posting order). The destructor drops what has not run and joins.
//
// Two clocks pace the tasks, one for the whole process (SdkClock). With a window the workers
// run on real time. A headless game counts the delays on the frame clock instead and runs the
// due tasks only at the start of a frame, while the main thread waits for them: what they post
// to the game then lands on a frame the game's own clock decides, however the threads are
// scheduled, and a seeded headless run repeats exactly.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

enum class SdkClock {
    Real,    ///< a task runs on its worker as soon as its delay of real time has passed
    Frames,  ///< delays count on the engine's frame clock; due tasks run at frame starts only
};

class SdkThread {
public:
    SdkThread();
    /// Drops what has not run and joins. When the last owner goes away inside one of this
    /// thread's own tasks (a task held the final reference), the worker is detached instead and
    /// ends as soon as that task returns.
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    /// Main thread: the clock of every SDK thread. Tasks already waiting keep the delay they have
    /// left. With SdkClock::Frames an engine system steps the threads at the start of every
    /// frame (before the main-thread dispatcher drains), from Time::realtimeSinceStartup.
    static void SetClock(SdkClock clock);
    static SdkClock Clock();
    /// Any thread: seconds on the current clock (only differences mean anything).
    static double Now();
    /// Main thread, frame clock: moves the clock to `seconds` and has every SDK thread run every
    /// task due by then on its worker, in the order the threads were made, again and again until
    /// none is due (a task may post more). Returns when they are all done; nothing runs between
    /// two steps.
    static void StepAll(double seconds);

    /// Any thread: runs task on the worker after delaySeconds on the clock.
    void Post(std::function<void()> task, double delaySeconds = 0);
    /// Drops every task that has not started yet.
    void Clear();
    /// True on the worker thread itself.
    bool IsWorker() const { return std::this_thread::get_id() == mWorkerId; }
    /// Blocks until every task due now has run (tests). Must not be called on the worker.
    void Flush();

private:
    struct Task {
        double due;  ///< seconds on the clock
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
        /// Frame clock: the worker may run tasks due by `openUntil` while a step holds it open.
        bool open = false;
        double openUntil = 0;
    };
    static void Run(State& state);
    /// Runs what is due by `now` on the frame clock; false when nothing was due.
    static bool Step(State& state, double now);
    /// Every live thread's state, in the order the threads were made.
    static std::vector<std::weak_ptr<State>>& Registry();
    static std::vector<std::shared_ptr<State>> LiveStates();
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
