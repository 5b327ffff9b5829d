#pragma once
// Offscreen rendering for tests: a small software-rendered SDL window (SDL_VIDEODRIVER=offscreen
// is set by CTest), objects built in code, one frame drawn, pixels read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/Harness.h"

namespace rendertest {

/// A screen pass that draws with a lambda, registered for its lifetime.
struct LambdaPass : engine::ScreenPass {
    std::function<void()> fn;
    explicit LambdaPass(std::function<void()> f) : fn(std::move(f)) {
        engine::RenderSystem::I().AddScreenPass(this, 0);
    }
    ~LambdaPass() override { engine::RenderSystem::I().RemoveScreenPass(this); }
    void DrawScreen() override { fn(); }
};

struct Rgba {
    int r, g, b, a;
};

class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Resources::SetRoot(testsupport::Harness::SourceDir() + "/assets");
        engine::SdlPlatformOptions o;
        o.width = kW;
        o.height = kH;
        o.software = true;
        o.audio = false;
        platform = std::make_unique<engine::SdlPlatform>(o);
        ASSERT_TRUE(platform->ok()) << "offscreen SDL window unavailable";
    }
    void TearDown() override {
        engine::Engine::Reset();
        platform.reset();
    }

    /// A camera at the origin showing 2 * size world units vertically (ppu = kH / (2 * size)).
    engine::Camera* MakeCamera(float size = 5.0f, engine::Color bg = {0, 0, 0, 1}) {
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = bg;
        return cam;
    }

    /// Draws one frame and reads it back.
    void Render() {
        engine::RenderSystem::I().RenderFrame();
        ASSERT_TRUE(platform->ReadPixels(pixels, width, height));
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<engine::SdlPlatform> platform;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace rendertest
