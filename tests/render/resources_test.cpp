// Textures, sprites and materials from assets; renderer materials; shapes' geometry.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/Harness.h"

using namespace engine;

// Covers the data that drawing relies on: textures and sprites loaded by path, material tints and
// copies, polygon triangulation, sprite geometry, and gradient and curve lookup. Most checks read
// values straight from the objects; the bad index test instead steps a frame and reads the
// device's counters and the log. Tests that load assets, create objects or read the log hold a
// Harness for their whole body, while the pure geometry and key tests run without one.
TEST(RenderResourcesTest, TextureAndSpriteLoadFromPng) {
    testsupport::Harness h;
    auto tex = Resources::Load<Texture>("Debug/SmokeCoin");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 64);
    EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);   // transparent corner
    EXPECT_GT(tex->GetPixel(32, 10).a, 0.9f);  // opaque coin
    auto sprite = Resources::Load<Sprite>("Debug/SmokeCoin");
    ASSERT_NE(sprite, nullptr);
    // 64 texels over 0.64 units means 100 texels per unit for this asset.
    EXPECT_NEAR(sprite->worldSize().x, 0.64f, 1e-6f);
    // Compares handles, not pixels: the sprite has to hold the very texture loaded above.
    EXPECT_EQ(sprite->texture(), tex);  // shared through the cache
}

TEST(RenderResourcesTest, MissingAssetsGiveEmptyHandlesAndOneLine) {
    testsupport::Harness h;
    EXPECT_EQ(Resources::Load<Texture>("UI/Icons/nothing-here"), nullptr);
    // The second request fails too but must not log again, so a missing asset asked for repeatedly
    // doesn't flood the log.
    EXPECT_EQ(Resources::Load<Texture>("UI/Icons/nothing-here"), nullptr);
    EXPECT_EQ(h.log().Count("nothing-here"), 1);
    // Undecodable bytes give null rather than a blank texture, and the log line carries the name
    // passed in.
    EXPECT_EQ(Texture::Decode("not a png", "junk"), nullptr);
    EXPECT_TRUE(h.log().Contains("junk"));
}

TEST(RenderResourcesTest, MaterialTintAndGreyVariant) {
    testsupport::Harness h;
    auto grey = Resources::Load<Material>("Debug/SmokeGrey");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->grey);
    Material m;
    // An unset colour reads as white, which leaves a product unchanged.
    EXPECT_EQ(m.GetColor("_EmisColor"), Color::White());
    m.SetColor("_EmisColor", {1, 0.5f, 0, 1});
    m.SetColor("_Color", {0.5f, 1, 1, 1});
    // The tint multiplies the two colours channel by channel: (1 * 0.5, 0.5 * 1, 0 * 1, 1 * 1).
    EXPECT_EQ(m.Tint(), Color(0.5f, 0.5f, 0, 1));
    auto g = m.GreyVariant();
    EXPECT_TRUE(g->grey);
    // The variant is a separate material, so others using the original keep their colours.
    EXPECT_FALSE(m.grey);
    Color t = g->Tint();
    EXPECT_EQ(t.r, t.g);
    EXPECT_EQ(t.g, t.b);
    std::vector<uint8_t> px = {255, 0, 0, 200};
    Texture red(1, 1, px);
    Color gp = red.Grey()->GetPixel(0, 0);
    EXPECT_EQ(gp.r, gp.b);
    // Greying changes the colour channels only; alpha 200 comes through as it was.
    EXPECT_NEAR(gp.a, 200 / 255.0f, 1e-6f);
}

TEST(RenderResourcesTest, RendererMaterialIsItsOwnCopy) {
    testsupport::Harness h;
    auto shared = std::make_shared<Material>(BlendMode::Additive, "Glow");
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for the renderer's own material gives it a copy that keeps the shared blend mode.
    // Writing through it therefore reaches a but not b.
    a->material()->SetColor("_EmisColor", Color::Red());
    EXPECT_EQ(a->EffectiveMaterial().GetColor("_EmisColor"), Color::Red());
    EXPECT_EQ(a->EffectiveMaterial().blend, BlendMode::Additive);
    EXPECT_FALSE(b->EffectiveMaterial().HasProperty("_EmisColor"));
    // The copy is made once: a new one per call would lose colours set earlier.
    EXPECT_EQ(a->material(), a->material());
}

TEST(RenderResourcesTest, TriangulationOfConvexAndConcavePolygons) {
    std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The result is an index list, three per triangle. A simple polygon of n corners gives n - 2
    // triangles, so 4 corners make 2 * 3 = 6.
    EXPECT_EQ(Shapes::Triangulate(square).size(), 6u);
    // Six corners give 4 * 3 = 12 indices. This outline tests both the clockwise winding and the
    // inward corner at (1, 1), where a plain fan from an arbitrary corner could cover area outside
    // the shape.
    std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    EXPECT_EQ(Shapes::Triangulate(clockwiseL).size(), 12u);
    // Points on one line enclose no area, and two points form no polygon; both give an empty list.
    std::vector<Vec2> line = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_TRUE(Shapes::Triangulate(line).empty());
    EXPECT_TRUE(Shapes::Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}}).empty());
}

TEST(RenderResourcesTest, BadIndicesSkipTheDrawWithALogLine) {
    testsupport::Harness h;
    GameObject::Create("Cam")->AddComponent<Camera>();
    struct Pass : ScreenPass {
        void DrawScreen() override {
            Vertex v[3] = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
            // There are three vertices, so index 7 points past the end. The whole call is dropped,
            // while the good one after it still draws, which leaves exactly one triangle.
            int bad[3] = {0, 1, 7};
            int good[3] = {0, 1, 2};
            Graphics::DrawGeometry(v, bad);
            Graphics::DrawGeometry(v, good);
        }
    } pass;
    RenderSystem::I().AddScreenPass(&pass, 0);
    h.Step(1);
    // The system was given a pointer to this local object, so it is taken out before the object
    // goes out of scope.
    RenderSystem::I().RemoveScreenPass(&pass);
    EXPECT_EQ(h.platform().renderDevice().stats().triangles, 1);
    EXPECT_TRUE(h.log().Contains("out of range"));
}

TEST(RenderResourcesTest, SpriteRegionPivotAndBounds) {
    testsupport::Harness h;
    auto tex = std::make_shared<Texture>(200, 100);
    auto sprite = std::make_shared<Sprite>(tex, Rect{50, 20, 100, 40}, Vec2{0.5f, 0.0f}, 20.0f);
    // The region is divided by the texture size: 50/200, 20/100, 100/200, 40/100. At 20 texels per
    // unit the same region measures 100/20 by 40/20 units.
    EXPECT_EQ(sprite->uvRect(), (Rect{0.25f, 0.2f, 0.5f, 0.4f}));
    EXPECT_EQ(sprite->worldSize(), Vec2(5, 2));
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->transform()->SetPosition({10, 0, 0});
    // Scale doubles the width from 5 to 10, and the centred pivot puts half of it on each side of
    // x = 10, so the left edge is at 5.
    sr->transform()->SetLocalScale({2, 1, 1});
    // The pivot (bottom centre) sits on the object's position.
    EXPECT_EQ(sr->bounds(), (Rect{5, 0, 10, 2}));
}

TEST(RenderResourcesTest, TextureOpacityFollowsItsPixels) {
    testsupport::Harness h;
    Texture opaque(2, 1, {1, 2, 3, 255, 4, 5, 6, 255}, "opaque");
    EXPECT_TRUE(opaque.IsOpaque());
    // Alpha 254 is the nearest miss: one texel just short of 255 is enough to make the texture
    // count as see-through.
    const uint8_t seeThrough[4] = {0, 0, 0, 254};
    opaque.WritePixels(1, 0, 1, 1, seeThrough);
    EXPECT_FALSE(opaque.IsOpaque());  // worked out again for the new pixels
    const uint8_t solid[4] = {0, 0, 0, 255};
    opaque.WritePixels(1, 0, 1, 1, solid);
    EXPECT_TRUE(opaque.IsOpaque());
    EXPECT_FALSE(Texture(3, 3, {}, "blank").IsOpaque());  // transparent black
    auto coin = Resources::Load<Texture>("UI/Icons/currency_obol");
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->IsOpaque());  // round: its corners are see-through
}

TEST(RenderResourcesTest, GradientAndCurveKeysInAnyOrder) {
    Gradient g;
    // Sorted by time the colours run red, green, blue. At 0.25 the result is halfway from red to
    // green, and times outside 0 to 1 take the nearest end key.
    g.colorKeys = {{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}};
    g.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    for (auto [t, r, gr, b, a] : {std::array<float, 5>{0.0f, 1, 0, 0, 1},
                                  {0.25f, 0.5f, 0.5f, 0, 0.75f},
                                  {0.5f, 0, 1, 0, 0.5f},
                                  {0.75f, 0, 0.5f, 0.5f, 0.25f},
                                  {1.0f, 0, 0, 1, 0},
                                  {-1.0f, 1, 0, 0, 1},
                                  {2.0f, 0, 0, 1, 0}}) {
        Color c = g.Evaluate(t);
        EXPECT_NEAR(c.r, r, 1e-5f) << t;
        EXPECT_NEAR(c.g, gr, 1e-5f) << t;
        EXPECT_NEAR(c.b, b, 1e-5f) << t;
        EXPECT_NEAR(c.a, a, 1e-5f) << t;
    }
    // Keys are time then value, listed backwards here: from 1 at time 0 to 3 at time 1, the middle
    // is 2.
    AnimationCurve curve{{{1.0f, 3.0f}, {0.0f, 1.0f}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    // A curve without keys gives 1, and one with a single key gives that key's value at a time
    // away from it.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 1.0f);
    const AnimationCurve single{{{0.4f, 7.0f}}};
    EXPECT_FLOAT_EQ(single.Evaluate(0.9f), 7.0f);
}
