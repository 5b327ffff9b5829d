#pragma once
// Device services: the persistent data folder and the installation's device id.
#include <string>

namespace engine {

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
};

}  // namespace engine
