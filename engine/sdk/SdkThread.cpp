#include "engine/sdk/SdkThread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine::sdk {

SdkThread::SdkThread()
    : mState(std::make_shared<State>()), mThread([state = mState] { Run(*state); }),
      mWorkerId(mThread.get_id()) {}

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
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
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
    State& st = *mState;
    std::unique_lock lock(st.mutex);
    auto now = std::chrono::steady_clock::now();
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
        if (it->due > std::chrono::steady_clock::now()) {
            // Copy the time: a Post during the wait may reallocate the tasks under `it`.
            const auto due = it->due;
            st.cv.wait_until(lock, due);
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
