#include "engine/sdk/SdkThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"

namespace engine::sdk {

namespace {
std::atomic<SdkClock> sClock{SdkClock::Real};
std::atomic<double> sFrameNow{0};  // the frame clock as of the last step

double RealNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::mutex sRegistryMutex;

// Steps the SDK threads at the start of every frame, before the dispatcher (order -100) drains
// what they posted.
struct FrameStepper : EngineSystem {
    void FrameStart() override { SdkThread::StepAll(Time::realtimeSinceStartup); }
};
FrameStepper sStepper;
constexpr int kStepperOrder = -110;
}  // namespace

SdkThread::SdkThread()
    : mState(std::make_shared<State>()), mThread([state = mState] { Run(*state); }),
      mWorkerId(mThread.get_id()) {
    std::lock_guard lock(sRegistryMutex);
    std::erase_if(Registry(), [](const std::weak_ptr<State>& w) { return w.expired(); });
    Registry().push_back(mState);
}

// The steps go through the threads in the order they were made, so what their tasks post
// reaches the dispatcher in the same order every run.
std::vector<std::weak_ptr<SdkThread::State>>& SdkThread::Registry() {
    static std::vector<std::weak_ptr<State>> registry;
    return registry;
}

std::vector<std::shared_ptr<SdkThread::State>> SdkThread::LiveStates() {
    std::vector<std::shared_ptr<State>> states;
    std::lock_guard lock(sRegistryMutex);
    for (auto& w : Registry())
        if (auto st = w.lock()) states.push_back(std::move(st));
    return states;
}

SdkClock SdkThread::Clock() {
    return sClock.load();
}

double SdkThread::Now() {
    return Clock() == SdkClock::Frames ? sFrameNow.load() : RealNow();
}

void SdkThread::SetClock(SdkClock clock) {
    if (clock == SdkClock::Frames) {
        sFrameNow.store(Time::realtimeSinceStartup);
        Engine::AddSystem(&sStepper, kStepperOrder);
    } else {
        Engine::RemoveSystem(&sStepper);
    }
    const double before = Now();
    sClock.store(clock);
    const double after = Now();
    for (auto& st : LiveStates()) {
        {
            std::lock_guard lock(st->mutex);
            for (Task& t : st->tasks) t.due += after - before;
        }
        st->cv.notify_all();
    }
}

void SdkThread::StepAll(double seconds) {
    sFrameNow.store(seconds);
    // A task may post to its own thread or another one: go round until none is due.
    for (bool ran = true; ran;) {
        ran = false;
        for (auto& st : LiveStates()) ran = Step(*st, seconds) || ran;
    }
}

bool SdkThread::Step(State& st, double now) {
    std::unique_lock lock(st.mutex);
    auto settled = [&] {
        if (st.stop) return true;
        if (st.busy) return false;
        return std::none_of(st.tasks.begin(), st.tasks.end(), [&](const Task& t) { return t.due <= now; });
    };
    if (settled()) return false;
    st.open = true;
    st.openUntil = now;
    st.cv.notify_all();
    st.cv.wait(lock, settled);
    st.open = false;
    return true;
}

SdkThread::~SdkThread() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mState->mutex);
        mState->stop = true;
        dropped.swap(mState->tasks);
    }
    mState->cv.notify_all();
    // Dropped tasks may own the last reference to something with a thread of its own: release
    // them outside the lock.
    dropped.clear();
    if (!mThread.joinable()) return;
    if (IsWorker())
        mThread.detach();  // we are inside one of its tasks; it stops when that task returns
    else
        mThread.join();
}

void SdkThread::Post(std::function<void()> task, double delaySeconds) {
    const double due = Now() + (delaySeconds > 0 ? delaySeconds : 0);
    {
        std::lock_guard lock(mState->mutex);
        if (mState->stop) return;
        mState->tasks.push_back({due, mState->nextSeq++, std::move(task)});
    }
    mState->cv.notify_all();
}

void SdkThread::Clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mState->mutex);
        dropped.swap(mState->tasks);
        mState->doneSeq = mState->nextSeq;
    }
    mState->cv.notify_all();
}

void SdkThread::Flush() {
    if (Clock() == SdkClock::Frames) {
        Step(*mState, Now());
        return;
    }
    State& st = *mState;
    std::unique_lock lock(st.mutex);
    const double now = RealNow();
    uint64_t target = 0;
    bool any = false;
    for (auto& t : st.tasks)
        if (t.due <= now) {
            target = std::max(target, t.seq);
            any = true;
        }
    st.cv.wait(lock, [&] {
        if (st.stop) return true;
        bool pending = false;
        for (auto& t : st.tasks) pending = pending || (any && t.seq <= target);
        return !pending && !st.busy;
    });
}

void SdkThread::Run(State& st) {
    std::unique_lock lock(st.mutex);
    while (!st.stop) {
        if (st.tasks.empty()) {
            st.cv.wait(lock);
            continue;
        }
        auto it = std::min_element(st.tasks.begin(), st.tasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (Clock() == SdkClock::Frames) {
            // Only while a step holds the thread open, and only what is due by its time.
            if (!st.open || it->due > st.openUntil) {
                st.cv.wait(lock);
                continue;
            }
        } else if (const double left = it->due - RealNow(); left > 0) {
            // A Post or a change of clock wakes the wait early; the loop looks again.
            st.cv.wait_for(lock, std::chrono::duration<double>(left));
            continue;
        }
        Task task = std::move(*it);
        st.tasks.erase(it);
        st.busy = true;
        lock.unlock();
        try {
            task.fn();
        } catch (const std::exception& e) {
            Log::Error("[SdkThread] a task failed: {}", e.what());
        } catch (...) {
            Log::Error("[SdkThread] a task failed");
        }
        // Release what the task captured before taking the lock again: it may hold the last
        // reference to this thread's owner, whose destructor locks the same mutex.
        task.fn = nullptr;
        lock.lock();
        st.busy = false;
        st.doneSeq = task.seq;
        st.cv.notify_all();
    }
}

std::string JsonLinesFile::Path() const { return Device::DataFolder() + "/" + mFileName; }

bool JsonLinesFile::Append(const std::string& jsonLine) {
    std::lock_guard lock(mMutex);
    std::ofstream out(Path(), std::ios::app | std::ios::binary);
    if (!out) {
        Log::Error("[Sdk] cannot open {}: {}", mFileName, std::strerror(errno));
        return false;
    }
    out << jsonLine << '\n';
    if (!out) {
        Log::Error("[Sdk] cannot write {}: {}", mFileName, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine::sdk
