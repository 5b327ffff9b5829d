#include "tests/support/Harness.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkThread.h"
#include "fighters/input/FightControls.h"
#include "game/GameIdentity.h"

namespace testsupport {

LogCapture::LogCapture() {
    mSink = engine::Log::AddSink([this](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(mMutex);
        mLines.push_back(line);
    });
}
LogCapture::~LogCapture() { engine::Log::RemoveSink(mSink); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mMutex);
    return mLines;
}

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (auto& l : mLines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mMutex);
    mLines.clear();
}

std::string Harness::SourceDir() { return OBOL_SOURCE_DIR; }

std::string Harness::MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    fs::path p = fs::temp_directory_path() /
                 (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

Harness::Harness() {
    // What app/main.cpp hands the engine at start.
    engine::Application::SetIdentity(obol::GameIdentity());
    engine::TouchControls::Configure(obol::FightControls());
    engine::Engine::Reset();
    // Real time for the SDK threads unless the test boots the game (testsupport::BootGame).
    engine::sdk::SdkThread::SetClock(engine::sdk::SdkClock::Real);
    engine::Random::Seed(12345);
    mDataDir = MakeTempDir("obol-test");
    auto& o = engine::Application::options();
    o = engine::LaunchOptions{};
    o.headless = true;
    o.dataDir = mDataDir;
    o.deviceId = mDeviceId;
    engine::Device::ResetCache();
    engine::Resources::SetRoot(SourceDir() + "/assets");
    engine::Engine::SetPlatform(&mPlatform);
}

Harness::~Harness() {
    engine::Engine::Reset();
    engine::Engine::SetPlatform(nullptr);
    // Every SDK ends with the test, before its data folder goes: a task left on an SDK's
    // thread must not write there afterwards or run on into the next test.
    engine::sdk::Sdk::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Engine::Frame(1.0 / 45.0);
        mPlatform.EndFrame(45);
    }
}

bool Harness::LoadScene(int buildIndex) { return engine::SceneManager::LoadScene(buildIndex) != nullptr; }

}  // namespace testsupport
