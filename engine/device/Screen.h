#pragma once
// Screen: the window's size and density, read by cameras and layout code.
#include "engine/device/Device.h"

namespace engine {

struct Screen {
    static int width() { return Device::ScreenWidth(); }
    static int height() { return Device::ScreenHeight(); }
    static float dpi() { return Device::Dpi(); }
};

}  // namespace engine
