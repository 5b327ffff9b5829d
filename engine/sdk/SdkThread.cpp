#include "engine/sdk/SdkThread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine::sdk {

SdkThread::SdkThread() : mThread([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
        mTasks.clear();
    }
    mCv.notify_all();
    if (mThread.joinable()) mThread.join();
}

void SdkThread::Post(std::function<void()> task, double delaySeconds) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
    {
        std::lock_guard lock(mMutex);
        if (mStop) return;
        mTasks.push_back({due, mNextSeq++, std::move(task)});
    }
    mCv.notify_all();
}

void SdkThread::Clear() {
    std::lock_guard lock(mMutex);
    mTasks.clear();
    mDoneSeq = mNextSeq;
    mCv.notify_all();
}

void SdkThread::Flush() {
    std::unique_lock lock(mMutex);
    auto now = std::chrono::steady_clock::now();
    uint64_t target = 0;
    bool any = false;
    for (auto& t : mTasks)
        if (t.due <= now) {
            target = std::max(target, t.seq);
            any = true;
        }
    mCv.wait(lock, [&] {
        if (mStop) return true;
        bool pending = false;
        for (auto& t : mTasks) pending = pending || (any && t.seq <= target);
        return !pending && !mBusy;
    });
}

void SdkThread::Run() {
    std::unique_lock lock(mMutex);
    while (!mStop) {
        if (mTasks.empty()) {
            mCv.wait(lock);
            continue;
        }
        auto it = std::min_element(mTasks.begin(), mTasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (it->due > std::chrono::steady_clock::now()) {
            // Copy the time: a Post during the wait may reallocate mTasks under `it`.
            const auto due = it->due;
            mCv.wait_until(lock, due);
            continue;
        }
        Task task = std::move(*it);
        mTasks.erase(it);
        mBusy = true;
        lock.unlock();
        try {
            task.fn();
        } catch (const std::exception& e) {
            Log::Error("[SdkThread] a task failed: {}", e.what());
        } catch (...) {
            Log::Error("[SdkThread] a task failed");
        }
        lock.lock();
        mBusy = false;
        mDoneSeq = task.seq;
        mCv.notify_all();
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
