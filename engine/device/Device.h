#pragma once
// Device services: the persistent data folder, the installation's device id, the app's
// version and identifier, the screen, opening URLs and haptics. The platform-specific parts
// (opening a URL, haptic pulses, screen metrics) go through the installed DeviceBackend: the
// sdl backend uses SDL; the null backend only logs and counts.
#include <string>

#include "engine/math/Vector.h"

namespace engine {

/// What the platform provides to Device.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    /// Hands an already checked URL to the system. Returns false when the system refused.
    virtual bool OpenURL(const std::string& url) = 0;
    /// One light-impact haptic pulse.
    virtual void HapticLightImpact() = 0;
    /// Window size in pixels.
    virtual Vec2i ScreenSize() const = 0;
    /// Dots per inch, 0 when the platform does not know.
    virtual float Dpi() const = 0;
};

/// The headless backend: opens nothing, pulses nothing, counts both.
class NullDeviceBackend : public DeviceBackend {
public:
    bool OpenURL(const std::string& url) override;
    void HapticLightImpact() override { ++hapticPulses; }
    Vec2i ScreenSize() const override { return screenSize; }
    float Dpi() const override { return dpi; }

    int hapticPulses = 0;
    int urlsOpened = 0;
    std::string lastUrl;
    Vec2i screenSize{1280, 720};
    float dpi = 0;
};

class Device {
public:
    /// The per-user data folder without a trailing slash: "--data-dir", else OBOL_DATA_DIR,
    /// else SDL's preferences folder for this app. Created when missing.
    static const std::string& DataFolder();
    /// Stable per installation: "--device-id", else OBOL_DEVICE_ID, else an id generated once
    /// and kept in the data folder ("device_id").
    static const std::string& DeviceId();
    /// Forgets the cached values (tests that switch folders).
    static void ResetCache();

    /// The application's version (or the version a test set on Application).
    static std::string AppVersion();
    /// The application's identifier (AppIdentity).
    static std::string AppIdentifier();

    /// Window size in pixels.
    static Vec2i ScreenSize();
    static int ScreenWidth() { return ScreenSize().x; }
    static int ScreenHeight() { return ScreenSize().y; }
    /// Dots per inch; 96 when the platform does not know.
    static float Dpi();

    /// Opens a web page or a mail form. Only http:, https: and mailto: URLs are accepted;
    /// anything else (file:, javascript:, intent:, a bare path...) is refused with one log line
    /// and returns false. Returns whether the URL was handed to the system.
    static bool OpenURL(const std::string& url);
    /// True for the URLs OpenURL accepts (scheme checked case-insensitively; no control
    /// characters or spaces).
    static bool IsAllowedURL(const std::string& url);

    /// One light-impact haptic pulse (nothing where the device has no haptics).
    static void HapticLightImpact();

    /// The installed backend (a NullDeviceBackend stands in when none is installed).
    static DeviceBackend& backend();
    static void SetBackend(DeviceBackend* backend);
};

}  // namespace engine
