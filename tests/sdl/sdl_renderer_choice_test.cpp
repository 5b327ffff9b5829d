// Which SDL renderer the platform picks, and that the log says which and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/SdlPlatform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Opens a small window with the given SDL_RENDER_DRIVER (null: unset) and returns the
// renderer's name and the platform's log line about it.
std::pair<std::string, std::string> Open(const char* driver, bool software = false) {
    const char* old = std::getenv("SDL_RENDER_DRIVER");
    const std::string saved = old ? old : "";
    if (driver)
        setenv("SDL_RENDER_DRIVER", driver, 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    testsupport::LogCapture log;
    std::string name, line;
    {
        SdlPlatformOptions o;
        o.width = 160;
        o.height = 90;
        o.software = software;
        o.audio = false;
        SdlPlatform platform(o);
        EXPECT_TRUE(platform.ok());
        name = platform.rendererName();
    }
    for (const auto& l : log.Lines())
        if (l.find("[SdlPlatform]") != std::string::npos && l.find("renderer '") != std::string::npos)
            line = l;
    if (old)
        setenv("SDL_RENDER_DRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    return {name, line};
}

}  // namespace

TEST(SdlRendererChoice, SoftwareWhenAskedOrWithoutAGpuAndTheDriverVariableOverrides) {
    auto [asked, askedLine] = Open(nullptr, true);
    EXPECT_EQ(asked, "software");
    EXPECT_NE(askedLine.find("renderer 'software': asked for"), std::string::npos) << askedLine;

    auto [forced, forcedLine] = Open("software");
    EXPECT_EQ(forced, "software");
    EXPECT_NE(forcedLine.find("SDL_RENDER_DRIVER=software"), std::string::npos) << forcedLine;

    // Left to choose: the software renderer unless a GPU draws for OpenGL, and the reason.
    auto [chosen, chosenLine] = Open(nullptr);
    if (chosen == "software") {
        EXPECT_TRUE(chosenLine.find("no GPU") != std::string::npos ||
                    chosenLine.find("no accelerated renderer") != std::string::npos)
            << chosenLine;
    } else {
        EXPECT_EQ(chosenLine.find("llvmpipe"), std::string::npos) << chosenLine;
        EXPECT_NE(chosenLine.find("renderer '" + chosen + "': "), std::string::npos) << chosenLine;
    }
}
