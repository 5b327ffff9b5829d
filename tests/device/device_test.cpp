// Device services on the null backend: URLs, haptics, screen, version, data folder, device id,
// and the pause/focus/quit notices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "tests/support/Harness.h"

using namespace engine;

// Drives the device services through the harness's null platform, whose public counters and fields
// show what reached it. Values such as the data folder and the device id are remembered after the
// first read, so a test that changes a launch option, an environment variable or the identity
// calls ResetCache before reading again. Options and environment variables belong to the whole
// process, which is why tests put back the ones they touched. The last part sends application
// notices to components and compares the order in which they arrive.
TEST(DeviceTest, OpenUrlAcceptsOnlyWebAndMailLinks) {
    testsupport::Harness h;
    struct Case {
        const char* url;
        bool opens;
    };
    // Accepted links use http, https or mailto, with the scheme in either case. The refused ones
    // have another scheme or none, lack a host or a mail recipient, or carry a space or a line
    // break.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.obolarena.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x", true},
        {"mailto:support@example.com?subject=Obol", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=x", false},
        {"/sdcard/save.dat", false},
        {"", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nSet-Cookie", false},
        {"mailto:", false},
    };
    auto& dev = h.platform().device();
    for (const Case& c : cases) {
        // The counter runs on across the cases, so each is judged by the difference: 1 for an
        // opened link, 0 for a refused one.
        int before = dev.urlsOpened;
        // Without this, a refusal logged for an earlier case would still be found when a later
        // link opens.
        h.log().Clear();
        EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(dev.urlsOpened - before, c.opens ? 1 : 0) << c.url;
        EXPECT_EQ(h.log().Contains("OpenURL refused"), !c.opens) << c.url;
    }
    // The mail link is the last accepted case, so the refused ones after it must have left lastUrl
    // alone.
    EXPECT_EQ(dev.lastUrl, "mailto:support@example.com?subject=Obol");
}

TEST(DeviceTest, HapticPulsesAreCounted) {
    testsupport::Harness h;
    Device::HapticLightImpact();
    Device::HapticLightImpact();
    EXPECT_EQ(h.platform().device().hapticPulses, 2);
}

TEST(DeviceTest, ScreenAndDpiWithTheirDefaults) {
    testsupport::Harness h;
    EXPECT_EQ(Device::ScreenSize(), Vec2i(1280, 720));
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_FLOAT_EQ(Device::Dpi(), 96.0f);  // the null platform does not know its density
    // No ResetCache follows, so the new density has to show at the next read.
    h.platform().device().dpi = 440;
    EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);
}

TEST(DeviceTest, VersionAndIdentifier) {
    testsupport::Harness h;
    EXPECT_EQ(Device::AppVersion(), Application::Version());
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_EQ(Device::AppIdentifier(), "com.obolarena.game");
}

TEST(DeviceTest, DataFolderOverrides) {
    testsupport::Harness h;
    // The nested folder does not exist yet, so finding it later proves that DataFolder created it.
    // The slash at the end is there to be dropped.
    std::string flagDir = testsupport::Harness::MakeTempDir("obol-flag") + "/nested/";
    std::string envDir = testsupport::Harness::MakeTempDir("obol-env");
    auto& o = Application::options();
    // The flag wins over the environment; a trailing slash is dropped; the folder is created.
    o.dataDir = flagDir;
    setenv("OBOL_DATA_DIR", envDir.c_str(), 1);
    Device::ResetCache();
    EXPECT_EQ(Device::DataFolder(), flagDir.substr(0, flagDir.size() - 1));
    EXPECT_TRUE(std::filesystem::is_directory(Device::DataFolder()));
    // With the flag empty, the environment variable, still set from above, takes over.
    o.dataDir.clear();
    Device::ResetCache();
    EXPECT_EQ(Device::DataFolder(), envDir);
    unsetenv("OBOL_DATA_DIR");
    // Back to the harness's own folder, so that what follows does not use the temporary one.
    o.dataDir = h.dataDir();
    Device::ResetCache();
}

TEST(DeviceTest, DefaultDataFolderIsNamedAfterTheApplication) {
    testsupport::Harness h;
    // The game's saves have always lived in <user data>/ObolArena/ObolArena: the names its
    // identity hands the engine must keep them there.
    std::string xdg = testsupport::Harness::MakeTempDir("obol-xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer getenv returned; later old
    // serves only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // A folder given by option would win, so it is cleared to reach the default path under
    // XDG_DATA_HOME.
    Application::options().dataDir.clear();
    Device::ResetCache();
    EXPECT_EQ(Device::DataFolder(), xdg + "/ObolArena/ObolArena");

    // Changing the two data names in a copy of the identity must move the folder, which shows that
    // the path is built from them and not fixed in the engine.
    AppIdentity other = Application::identity();
    other.dataOrganisation = "Studio";
    other.dataApplication = "Other";
    Application::SetIdentity(other);
    Device::ResetCache();
    EXPECT_EQ(Device::DataFolder(), xdg + "/Studio/Other");

    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    Application::options().dataDir = h.dataDir();
    Device::ResetCache();
}

TEST(DeviceTest, DeviceIdOverridesAndStaysStable) {
    testsupport::Harness h;
    auto& o = Application::options();
    EXPECT_EQ(Device::DeviceId(), "test-device-0001");  // the harness passes --device-id
    setenv("OBOL_DEVICE_ID", "env-id", 1);
    Device::ResetCache();
    EXPECT_EQ(Device::DeviceId(), "test-device-0001");  // the flag wins
    o.deviceId.clear();
    Device::ResetCache();
    EXPECT_EQ(Device::DeviceId(), "env-id");
    unsetenv("OBOL_DEVICE_ID");
    Device::ResetCache();
    // With neither flag nor variable left, an id of 32 characters is generated and stored.
    std::string generated = Device::DeviceId();
    EXPECT_EQ(generated.size(), 32u);
    // Dropping the remembered value makes the next call go back to the stored file; otherwise
    // equality would prove nothing about saving.
    Device::ResetCache();
    EXPECT_EQ(Device::DeviceId(), generated);  // kept in the data folder
    std::ifstream in(h.dataDir() + "/device_id");
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, generated);
    o.deviceId = "test-device-0001";
    Device::ResetCache();
}

namespace {
// Records each notice as a word in arrival order, turning the flag of pause and focus into
// separate words so that one list comparison checks both order and value.
class Listener : public Component {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};
}  // namespace

TEST(DeviceTest, LifecycleNoticesReachComponents) {
    testsupport::Harness h;
    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    auto* off = GameObject::Create("Off")->AddComponent<Listener>();
    // Deactivated before the first broadcast, so the single quit entry expected below shows that
    // quitting also reaches inactive objects.
    off->gameObject()->SetActive(false);
    Engine::BroadcastFocus(false);
    Engine::BroadcastPause(true);
    Engine::BroadcastPause(false);
    Engine::BroadcastFocus(true);
    Engine::BroadcastQuit();
    EXPECT_EQ(l->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_EQ(off->calls, (std::vector<std::string>{"quit"}));  // pause and focus reach active objects only
    EXPECT_FALSE(Application::isPaused);
    EXPECT_TRUE(Application::isFocused);
}
