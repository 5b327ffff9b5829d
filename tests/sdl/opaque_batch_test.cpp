// A batch of opaque shapes laid over one another (a stage's sky, ridges, discs, shading) is drawn front
// to back by the software renderer, each pixel written once: the picture must be the one that
// drawing every triangle on its own, back to front, gives.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Shapes.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;

namespace {

struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Add(const std::vector<Vec2>& points, const std::vector<int>& triangles, Color c) {
        const int base = static_cast<int>(vertices.size());
        for (Vec2 p : points) vertices.push_back({p, c, {}});
        for (int i : triangles) indices.push_back(base + i);
    }
    void Gradient(float x0, float y0, float x1, float y1, Color top, Color bottom) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(
            vertices.end(),
            {{{x0, y0}, top, {}}, {{x1, y0}, top, {}}, {{x1, y1}, bottom, {}}, {{x0, y1}, bottom, {}}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    void Disc(float cx, float cy, float r, int n, Color c) {
        std::vector<Vec2> points{{cx, cy}};
        std::vector<int> fan;
        for (int i = 0; i <= n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            if (i > 0) fan.insert(fan.end(), {0, i, i + 1});
        }
        Add(points, fan, c);
    }
};

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    EXPECT_EQ(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

class OpaqueBatchTest : public rendertest::OffscreenFixture {
  protected:
    SdlRenderDevice& Device() { return *platform->renderDevice(); }

    /// The batch drawn whole (one draw) or triangle by triangle (a draw each).
    std::vector<uint8_t> Picture(const Batch& b, bool whole) {
        SdlRenderDevice& d = Device();
        d.SetFrameReuse(false);
        d.BeginFrame({0.1f, 0.1f, 0.1f, 1});
        if (whole) {
            d.Draw({b.vertices, b.indices, nullptr, BlendMode::Alpha});
        } else {
            for (size_t i = 0; i + 3 <= b.indices.size(); i += 3)
                d.Draw(
                    {b.vertices, std::span<const int>(b.indices).subspan(i, 3), nullptr, BlendMode::Alpha});
        }
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(d.ReadPixels(rgba, w, h));
        d.EndFrame();
        return rgba;
    }
};

}  // namespace

TEST_F(OpaqueBatchTest, LayeredOpaqueShapesLookAsDrawnBackToFront) {
    Batch stage;
    stage.Gradient(-400, -50, 700, 200, {0.2f, 0.4f, 0.9f, 1},
                   {0.95f, 0.7f, 0.5f, 1});  // the sky, past the frame
    std::mt19937 rng(4);
    const Color ridges[] = {{0.5f, 0.55f, 0.7f, 1}, {0.3f, 0.35f, 0.45f, 1}, {0.15f, 0.2f, 0.2f, 1}};
    for (int layer = 0; layer < 3; ++layer) {
        std::uniform_real_distribution<float> up(10.0f, 60.0f + 20.0f * layer);
        const float base = 120.0f + 25.0f * layer;
        std::vector<Vec2> outline{{-30, base}};
        for (float x = -30; x < 350; x += 13.0f + 5.0f * layer) outline.push_back({x, base - up(rng)});
        outline.push_back({350, base});
        stage.Add(outline, Shapes::Triangulate(outline), ridges[layer]);
        stage.Disc(60.0f + 90.0f * layer, 60.0f + 10.0f * layer, 18.0f + 6.0f * layer, 40,
                   {0.9f, 0.85f, 0.3f, 1});
    }
    stage.Gradient(-10, 150, 330, 190, {0.25f, 0.2f, 0.1f, 1}, {0.1f, 0.08f, 0.05f, 1});  // the ground
    stage.Add({{140.5f, 100.5f}, {200.5f, 100.5f}, {200.5f, 160.5f}, {140.5f, 160.5f}}, {0, 1, 2, 0, 2, 3},
              {0.8f, 0.1f, 0.1f, 1});  // a block on pixel centres
    stage.Add({{250, 40}, {300, 70}, {270, 120}, {220, 90}}, {0, 1, 2, 0, 2, 3},
              {0.1f, 0.7f, 0.3f, 1});  // turned
    // Shading that changes along rows, as on a fighter's limbs, over the ridges.
    const int base = static_cast<int>(stage.vertices.size());
    stage.vertices.insert(
        stage.vertices.end(),
        {{{30, 70}, {1, 0, 0, 1}, {}}, {{130, 95}, {0, 1, 0, 1}, {}}, {{60, 170}, {0, 0, 1, 1}, {}}});
    stage.indices.insert(stage.indices.end(), {base, base + 1, base + 2});
    stage.Disc(95, 110, 12, 24, {0.95f, 0.95f, 0.9f, 1});  // in front of it
    const std::vector<uint8_t> whole = Picture(stage, true);
    EXPECT_EQ(Differing(whole, Picture(stage, false)), 0u);
    // The front shapes really are in front: the block's colour at its centre, the sky above.
    const auto at = [&](int x, int y) { return &whole[(static_cast<size_t>(y) * kW + x) * 4]; };
    EXPECT_EQ(at(170, 130)[0], 204);
    EXPECT_EQ(at(170, 130)[1], 26);
    EXPECT_GT(at(5, 2)[2], 200);  // blue sky
}

// See-through shapes between the opaque ones (haze over ridges, a glow behind a fighter, a fan
// blended over itself, shading that changes along rows) are drawn over what no later opaque
// shape covers, in their order: the same picture again.
TEST_F(OpaqueBatchTest, SeeThroughShapesAmongOpaqueOnesLookAsDrawnBackToFront) {
    Batch stage;
    stage.Gradient(-400, -50, 700, 200, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.7f, 0.5f, 1});  // the sky
    stage.Disc(250, 40, 30, 40, {1, 1, 0.8f, 0.4f});                                     // a glow in it
    // A fan of one see-through colour whose slices overlap: a pixel under two is blended twice.
    stage.Add({{80, 20}, {160, 30}, {150, 90}, {90, 100}, {60, 60}}, {0, 1, 2, 0, 2, 3, 1, 2, 4, 1, 3, 4},
              {0.9f, 0.3f, 0.6f, 0.35f});
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> up(10.0f, 70.0f);
    std::vector<Vec2> ridge{{-30, 140}};
    for (float x = -30; x < 350; x += 14.0f) ridge.push_back({x, 140 - up(rng)});
    ridge.push_back({350, 140});
    stage.Add(ridge, Shapes::Triangulate(ridge), {0.3f, 0.35f, 0.45f, 1});
    stage.Gradient(-20, 40, 340, 150, {1, 1, 1, 0}, {1, 1, 1, 0.6f});  // haze over the ridge
    // A glow behind a fighter, colours changing along its rows, then the fighter in front.
    const int base = static_cast<int>(stage.vertices.size());
    stage.vertices.insert(stage.vertices.end(), {{{100, 60}, {1, 0.2f, 0, 0.3f}, {}},
                                                 {{230, 80}, {0, 1, 0.3f, 0.05f}, {}},
                                                 {{140, 175}, {0.2f, 0.2f, 1, 0.5f}, {}}});
    stage.indices.insert(stage.indices.end(), {base, base + 1, base + 2});
    stage.Disc(160, 110, 28, 24, {0.8f, 0.2f, 0.2f, 1});
    stage.Gradient(135, 120, 185, 170, {0.9f, 0.8f, 0.6f, 1}, {0.4f, 0.3f, 0.2f, 1});
    stage.Disc(60, 150, 20, 30, {0.2f, 1, 1, 0.25f});  // a see-through shape last, over everything
    const std::vector<uint8_t> whole = Picture(stage, true);
    EXPECT_EQ(Differing(whole, Picture(stage, false)), 0u);
    // The haze shows over the ridge and the glow around the fighter, not over it.
    const auto at = [&](int x, int y) { return &whole[(static_cast<size_t>(y) * kW + x) * 4]; };
    EXPECT_GT(at(5, 139)[0], 0.3f * 255 + 20);  // the ridge whitened by the haze near its foot
    EXPECT_EQ(at(160, 100)[0], 204);            // the fighter's disc, untouched by the glow under it
}
