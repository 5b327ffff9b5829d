#include "tests/support/OffscreenWindow.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "tests/support/Harness.h"

namespace testsupport {

std::unique_ptr<engine::SdlPlatform> OpenOffscreenWindow(int width, int height) {
    engine::Engine::Reset();
    engine::Resources::SetRoot(Harness::SourceDir() + "/assets");
    engine::SdlPlatformOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.audio = false;
    return std::make_unique<engine::SdlPlatform>(o);
}

}  // namespace testsupport
