#pragma once
// Headless test harness: null backend, fixed 1/45 s clock, real assets from the source tree,
// a fresh data folder per test, and captured log lines.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/null/NullPlatform.h"

namespace testsupport {

/// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines() const;
    /// Lines that contain the text.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    int mSink;
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

class Harness {
public:
    /// Resets the engine, points assets at the source tree and the data folder at a new
    /// empty temporary folder.
    Harness();
    ~Harness();

    /// Runs n frames of 1/45 s.
    void Step(int frames = 1);
    /// Runs frames until pred() holds or maxFrames passed; returns whether it held.
    template <typename Pred>
    bool StepUntil(Pred pred, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    /// Loads a scene template by build index, synchronously.
    bool LoadScene(int buildIndex);

    const std::string& dataDir() const { return mDataDir; }
    /// The device id every harness run uses.
    const std::string& deviceId() const { return mDeviceId; }
    LogCapture& log() { return mLog; }
    engine::NullPlatform& platform() { return mPlatform; }

    static std::string SourceDir();
    /// A fresh empty folder under the system temp folder.
    static std::string MakeTempDir(const std::string& prefix);

private:
    engine::NullPlatform mPlatform;
    std::string mDataDir;
    std::string mDeviceId = "test-device-0001";
    LogCapture mLog;
};

/// Places component T on a new root object, as a scene template places the game's managers,
/// and returns it. A scene singleton registers itself as it wakes; no lookup ever makes one, so
/// a test that runs without the start scene places each manager its code reaches.
template <typename T>
T& Place(const std::string& objectName = "Managers") {
    return *engine::GameObject::Create(objectName)->AddComponent<T>();
}

}  // namespace testsupport
