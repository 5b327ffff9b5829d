// The UI pass on the counting device: what an opaque full-window graphic hides (the world
// included), the canvas groups' alpha found on the way down the tree, and labels drawn from kept
// glyphs (moved, not laid out again, when a label only moved).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Typesetter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

// A graphic that notes the colour it would be drawn with, as the renderer sees it.
class NotingGraphic : public Graphic {
  public:
    mutable float seenAlpha = -1;
    void Populate(UIMesh& mesh) const override {
        mesh.Clear();
        seenAlpha = DrawColor().a;
        mesh.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::White());
    }
};

// A device that keeps the corners of the last frame's textured triangles (the glyphs, in a
// pass of labels alone), in window pixels.
class CornerDevice : public NullRenderDevice {
  public:
    std::vector<Vec2> corners;
    void BeginFrame(Color clear) override {
        NullRenderDevice::BeginFrame(clear);
        corners.clear();
    }
    void Draw(const DrawBatch& batch) override {
        NullRenderDevice::Draw(batch);
        if (batch.texture)
            for (const Vertex& v : batch.vertices) corners.push_back(v.position);
    }
};

// A world renderer that counts how often it was drawn.
class CountingRenderer : public Renderer {
  public:
    int renders = 0;
    void Render() override { ++renders; }
};

struct UIDrawPass : ::testing::Test {
    testsupport::Harness h;
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = uitest::MakeCanvas({1920, 1080}); }
    void TearDown() override { Canvas::ClearScreenSize(); }
    static void Draw() { RenderSystem::I().RenderFrame(); }
    Image* FullWindow(const char* name) {
        Image* img = uitest::MakeImage(canvas->transform(), name, {0, 0});
        img->rectTransform()->Stretch();
        return img;
    }
};

}  // namespace

TEST_F(UIDrawPass, AnOpaqueFullWindowImageHidesOnlyWhatLiesUnderIt) {
    struct Case {
        const char* name;
        std::function<void(Image&)> make;
        bool covers;
    };
    const Case cases[] = {
        {"plain opaque colour", [](Image&) {}, true},
        {"texture with see-through texels", [](Image& i) { i.sprite = "UI/Icons/currency_obol"; }, false},
        {"translucent colour", [](Image& i) { i.color.a = 0.98f; }, false},
        {"faded by a group", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; },
         false},
        {"short of the window",
         [](Image& i) {
             i.rectTransform()->SetOffsetMax({0, -1});
         },
         false},
        {"turned", [](Image& i) { i.rectTransform()->SetLocalRotation(10); }, false},
        {"filled", [](Image& i) { i.type = Image::Type::Filled; }, false},
    };
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* world = GameObject::Create("World")->AddComponent<CountingRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* below = uitest::MakeImage(canvas->transform(), "Below", {100, 100});
        Image* cover = FullWindow("Cover");
        c.make(*cover);
        Image* above = uitest::MakeImage(canvas->transform(), "Above", {100, 100});
        world->renders = 0;
        Draw();
        EXPECT_EQ(UIRenderer::I().coveredLastFrame(), c.covers ? 1 : 0);
        EXPECT_EQ(UIRenderer::I().drawnLastFrame(), c.covers ? 2 : 3);  // the one above always
        // The world lies under every canvas: what covers the window hides it too.
        EXPECT_EQ(world->renders, c.covers ? 0 : 1);
        EXPECT_EQ(RenderSystem::I().worldDrawnLastFrame(), !c.covers);
        for (Image* i : {below, cover, above}) GameObject::DestroyImmediate(i->gameObject());
    }
    // A cover under a mask does not hide anything (the mask may cut it short).
    RectTransform* masked = uitest::MakeRect(canvas->transform(), "Masked", {0, 0});
    masked->Stretch();
    masked->gameObject()->AddComponent<RectMask>();
    uitest::MakeImage(canvas->transform(), "Below", {100, 100})->transform()->SetSiblingIndex(0);
    Image* inMask = uitest::MakeImage(masked, "Cover", {0, 0});
    inMask->rectTransform()->Stretch();
    world->renders = 0;
    Draw();
    EXPECT_EQ(UIRenderer::I().coveredLastFrame(), 0);
    EXPECT_EQ(UIRenderer::I().drawnLastFrame(), 2);
    EXPECT_EQ(world->renders, 1);
}

TEST_F(UIDrawPass, GroupAlphaFoundOnTheWayDownIsTheOneLookedUp) {
    // root group 0.5 > panel (disabled group 0.1, group 0.8) > inner (group 0.5 ignoring parents) > leaf
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* panel = uitest::MakeRect(canvas->transform(), "Panel", {500, 500});
    auto* off = panel->gameObject()->AddComponent<CanvasGroup>();
    off->alpha = 0.1f;
    off->SetEnabled(false);
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.8f;
    RectTransform* inner = uitest::MakeRect(panel, "Inner", {200, 200});
    auto* fresh = inner->gameObject()->AddComponent<CanvasGroup>();
    fresh->alpha = 0.5f;
    fresh->ignoreParentGroups = true;
    RectTransform* leaf = uitest::MakeRect(inner, "Leaf", {50, 50});
    auto* onPanel = panel->gameObject()->AddComponent<NotingGraphic>();
    auto* onInner = inner->gameObject()->AddComponent<NotingGraphic>();
    auto* onLeaf = leaf->gameObject()->AddComponent<NotingGraphic>();
    onLeaf->color.a = 0.5f;
    Draw();
    EXPECT_FLOAT_EQ(onPanel->seenAlpha, 0.4f);
    EXPECT_FLOAT_EQ(onInner->seenAlpha, 0.5f);
    EXPECT_FLOAT_EQ(onLeaf->seenAlpha, 0.25f);
    for (auto* g : {onPanel, onInner, onLeaf})
        EXPECT_FLOAT_EQ(g->seenAlpha, g->color.a * CanvasGroup::EffectiveAlpha(g->gameObject()));
    // Changed between frames: the next pass sees the new value.
    fresh->alpha = 1.0f;
    Draw();
    EXPECT_FLOAT_EQ(onLeaf->seenAlpha, 0.5f);
}

TEST_F(UIDrawPass, LabelsFollowTheirTextSizeAndPlaceAndSurviveAnEmptiedGlyphCache) {
    auto* label =
        uitest::MakeRect(canvas->transform(), "Label", {800, 100})->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "AB";
    auto glyphTriangles = [] {
        Draw();
        return Graphics::device().stats().triangles;
    };
    EXPECT_EQ(glyphTriangles(), 4);
    EXPECT_EQ(glyphTriangles(), 4);  // drawn again from the kept glyphs
    label->text = "ABCD";
    EXPECT_EQ(glyphTriangles(), 8);
    label->text = "<color=#FF0000>AB</color> C";
    EXPECT_EQ(glyphTriangles(), 6);
    label->fontSize = 20;
    label->rectTransform()->SetAnchoredPosition({100, 0});
    EXPECT_EQ(glyphTriangles(), 6);
    Typesetter::ClearCache();  // the atlases the kept glyphs pointed at are gone
    EXPECT_EQ(glyphTriangles(), 6);
    label->text = "";
    EXPECT_EQ(glyphTriangles(), 0);
}

TEST_F(UIDrawPass, AMovedLabelIsMovedNotLaidOutAgainAndOtherChangesLayItOut) {
    CornerDevice device;
    struct Restore {
        RenderDevice* was;
        ~Restore() { Graphics::SetDevice(was); }
    } restore{&Graphics::device()};
    Graphics::SetDevice(&device);
    auto* rt = uitest::MakeRect(canvas->transform(), "Label", {600, 120}, {10, 20});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "12 <color=#FFD040>HITS</color>";
    auto drawn = [&] {
        Draw();
        return device.corners;
    };
    const std::vector<Vec2> first = drawn();
    ASSERT_FALSE(first.empty());
    const uint64_t layouts = Typesetter::LayoutsMade();

    // Whole canvas units are whole pixels here: every corner moves by exactly the move (y down).
    rt->SetAnchoredPosition({10 + 37, 20 - 12});
    const std::vector<Vec2> moved = drawn();
    EXPECT_EQ(Typesetter::LayoutsMade(), layouts);
    ASSERT_EQ(moved.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(moved[i], first[i] + Vec2(37, 12)) << i;

    // A move by part of a pixel lands where a fresh layout there would put the glyphs.
    rt->SetAnchoredPosition({10.3f, 20.6f});
    const std::vector<Vec2> part = drawn();
    EXPECT_EQ(Typesetter::LayoutsMade(), layouts);
    Typesetter::ClearCache();  // lays the label out afresh where it stands
    EXPECT_EQ(drawn(), part);
    EXPECT_GT(Typesetter::LayoutsMade(), layouts);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { label->text = "13 <color=#FFD040>HITS</color>"; }},
        {"size", [&] { label->fontSize = 44; }},
        {"font", [&] { label->font = "Fonts/DejaVuSans-Bold"; }},
        {"rectangle",
         [&] {
             rt->SetSizeDelta({640, 120});
         }},
        {"scale",
         [&] {
             rt->SetLocalScale({1.5f, 1.5f, 1});
         }},
    };
    for (const Change& c : changes) {
        Draw();
        const uint64_t n = Typesetter::LayoutsMade();
        c.apply();
        Draw();
        const uint64_t after = Typesetter::LayoutsMade();
        EXPECT_GT(after, n) << c.what;
        Draw();
        EXPECT_EQ(Typesetter::LayoutsMade(), after) << c.what << ": laid out again in a steady frame";
    }
}
