// The software renderer keeps copies of texture regions scaled to the sizes they are drawn at.
// A picture growing in an animation (a hit counter popping, a bar filling) is drawn at a new
// size every frame: it must be drawn right without the cache making (and dropping) a copy of
// each size, and a picture that stays at one size must still be kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;

namespace {

using rendertest::LambdaPass;

class ScaledCopyTest : public rendertest::OffscreenFixture {};

}  // namespace

TEST_F(ScaledCopyTest, APictureGrowingFrameByFrameMakesNoCopiesAndAStillOneIsKept) {
    MakeCamera();
    platform->renderDevice()->SetFrameReuse(false);
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {uint8_t(40 + i * 12), 200, uint8_t(250 - i * 9), 255});
    auto tex = std::make_shared<Texture>(4, 4, px, "tile");
    float grow = 0;  // pixels added to the growing picture's size
    LambdaPass pass([&] {
        Graphics::DrawQuad({10, 10, 60, 50}, Color::White(), tex.get());                 // still
        Graphics::DrawQuad({100, 20, 40 + grow, 40 + grow}, Color::White(), tex.get());  // growing
    });
    auto allocationsOver = [&](int frames, float step) {
        const uint64_t before = benchalloc::Count();
        for (int i = 0; i < frames; ++i, grow += step) Render();
        return benchalloc::Count() - before;
    };
    allocationsOver(6, 0);  // buffers grown, the still picture kept
    EXPECT_EQ(allocationsOver(10, 0), 0u) << "a picture kept at its size is drawn from its copy";
    EXPECT_EQ(allocationsOver(20, 1), 0u) << "a copy made for each size of the growing picture";
    // Both still show their texels: the top-left texel at each one's first pixel, the
    // bottom-right one at its last.
    Render();
    EXPECT_EQ(At(10, 10).r, 40);
    EXPECT_EQ(At(100, 20).r, 40);
    const int last = 100 + static_cast<int>(40 + grow) - 1;
    EXPECT_EQ(At(last, 20 + static_cast<int>(40 + grow) - 1).r, 40 + 15 * 12);
}
