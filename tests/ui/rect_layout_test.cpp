#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

struct RectLayoutTest : ::testing::Test {
    testsupport::Harness h;
};

void ExpectCorners(RectTransform* rt, Vec2 mn, Vec2 mx) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, mn.x, 1e-2f);
    EXPECT_NEAR(c[0].y, mn.y, 1e-2f);
    EXPECT_NEAR(c[2].x, mx.x, 1e-2f);
    EXPECT_NEAR(c[2].y, mx.y, 1e-2f);
}

}  // namespace

TEST_F(RectLayoutTest, CanvasScalesTheReferenceResolutionToTheWindow) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 1, 1.0f}, {{1280, 720}, 1, 2.0f / 3.0f}, {{2340, 1080}, 1, 1.0f},
        {{2340, 1080}, 0, 2340.0f / 1920.0f}, {{3840, 2160}, 0.5f, 2.0f},
    };
    for (auto& c : cases) {
        Canvas* canvas = uitest::MakeCanvas(c.screen);
        canvas->matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectCorners(canvas->rectTransform(), {0, 0}, c.screen);  // always covers the screen
        EXPECT_NEAR(canvas->rectTransform()->rect().height, c.screen.y / c.scale, 1e-2f);
        GameObject::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectLayoutTest, AnchorsPivotsAndOffsetsUnderScaling) {
    Canvas* canvas = uitest::MakeCanvas({1280, 720});  // scale 2/3
    auto* panel = uitest::MakeRect(canvas->transform(), "Panel", {600, 300}, {100, -50});
    // Centre-anchored 600x300 at (+100,-50) canvas units from the centre of 1920x1080.
    ExpectCorners(panel, {(960 + 100 - 300) * 2 / 3.0f, (540 - 50 - 150) * 2 / 3.0f},
                  {(960 + 100 + 300) * 2 / 3.0f, (540 - 50 + 150) * 2 / 3.0f});

    // A child stretched along the top with 10-unit margins and 40 high.
    auto* bar = uitest::MakeRect(panel, "Bar", {0, 0});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 40});
    bar->SetAnchoredPosition({0, -10});
    EXPECT_FLOAT_EQ(bar->rect().width, 580);
    EXPECT_FLOAT_EQ(bar->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(bar->offsetMax().x, -10);
    EXPECT_FLOAT_EQ(bar->offsetMax().y, -10);
    EXPECT_FLOAT_EQ(bar->offsetMin().y, -50);

    // Offsets move one corner and keep the other.
    bar->SetOffsetMin({30, -100});
    EXPECT_FLOAT_EQ(bar->offsetMax().x, -10);
    EXPECT_FLOAT_EQ(bar->offsetMax().y, -10);
    EXPECT_FLOAT_EQ(bar->rect().width, 560);
    EXPECT_FLOAT_EQ(bar->rect().height, 90);

    // The parent grows: the stretched child follows, its margins stay.
    panel->SetSizeDelta({800, 300});
    EXPECT_FLOAT_EQ(bar->rect().width, 760);
    EXPECT_FLOAT_EQ(bar->offsetMin().x, 30);

    // Pivot at a corner: the anchored position places that corner.
    auto* corner = uitest::MakeRect(canvas->transform(), "Corner", {200, 100});
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});
    corner->SetAnchoredPosition({-20, 30});
    ExpectCorners(corner, {(1920 - 20 - 200) * 2 / 3.0f, 30 * 2 / 3.0f}, {(1920 - 20) * 2 / 3.0f, 130 * 2 / 3.0f});

    // Local scale scales around the pivot.
    corner->SetLocalScale({2, 2, 1});
    ExpectCorners(corner, {(1920 - 20 - 400) * 2 / 3.0f, 30 * 2 / 3.0f}, {(1920 - 20) * 2 / 3.0f, 230 * 2 / 3.0f});
}

TEST_F(RectLayoutTest, StretchAndLocalMoveKeepAnchoredPositionInStep) {
    Canvas* canvas = uitest::MakeCanvas();
    auto* full = uitest::MakeRect(canvas->transform(), "Full", {10, 10}, {5, 5});
    full->SetLocalScale({3, 3, 1});
    full->Stretch();
    ExpectCorners(full, {0, 0}, {1920, 1080});
    auto* r = uitest::MakeRect(canvas->transform(), "R", {100, 100});
    r->SetLocalPosition(r->localPosition() + Vec3(40, 0, 0));  // what a move tween does
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 40);
    Canvas::SetScreenSize({3840, 2160});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 40);
    ExpectCorners(r, {(960 + 40 - 50) * 2.0f, (540 - 50) * 2.0f}, {(960 + 40 + 50) * 2.0f, (540 + 50) * 2.0f});
}

TEST_F(RectLayoutTest, HorizontalVerticalAndGridGroups) {
    Canvas* canvas = uitest::MakeCanvas();
    auto* row = uitest::MakeRect(canvas->transform(), "Row", {500, 100});
    auto* hl = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    hl->padding = {10, 10, 5, 5};
    hl->spacing = 20;
    hl->childAlignment = TextAnchor::MiddleLeft;
    auto* a = uitest::MakeRect(row, "A", {100, 50});
    auto* b = uitest::MakeRect(row, "B", {60, 90});
    auto* hidden = uitest::MakeRect(row, "Hidden", {1000, 10});
    hidden->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Row left edge at 960-250 = 710.
    ExpectCorners(a, {720, 540 - 25}, {820, 540 + 25});
    ExpectCorners(b, {840, 540 - 45}, {900, 540 + 45});
    EXPECT_FLOAT_EQ(hl->PreferredSize(0), 10 + 100 + 20 + 60 + 10);

    auto* col = uitest::MakeRect(canvas->transform(), "Col", {200, 400});
    auto* vl = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    vl->spacing = 10;
    vl->childControlWidth = true;
    auto* c1 = uitest::MakeRect(col, "C1", {50, 100});
    auto* c2 = uitest::MakeRect(col, "C2", {50, 100});
    Canvas::ForceUpdateCanvases();
    ExpectCorners(c1, {860, 740 - 100}, {1060, 740});
    ExpectCorners(c2, {860, 740 - 210}, {1060, 740 - 110});

    // A grid of cards in a content rectangle that grows to fit them.
    auto* content = uitest::MakeRect(canvas->transform(), "Content", {420, 0});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 150};
    grid->spacing = {10, 20};
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->fitHeight = true;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 7; ++i) cards.push_back(uitest::MakeRect(content, "Card", {1, 1}));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->GridShape(7), Vec2i(3, 3));  // a 4th column would need 430
    EXPECT_FLOAT_EQ(content->rect().height, 3 * 150 + 2 * 20);
    // Card 4 is row 1, column 1; the content's left edge is at 960 - 210.
    ExpectCorners(cards[4], {750 + 110, 540 - 170 - 150}, {750 + 210, 540 - 170});
}

// The layout pass keeps what it found on each rectangle (its group, content fitter and layout
// element): a steady frame looks nothing up, and every change to an object's components, its
// place in the tree or its activation is seen on the next pass.
TEST_F(RectLayoutTest, LayoutPartsAreFoundOnceAndSeenAgainAfterEachChange) {
    Canvas* canvas = uitest::MakeCanvas();
    auto* col = uitest::MakeRect(canvas->transform(), "Col", {200, 0});
    col->SetPivot({0.5f, 1});
    auto* vl = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    vl->spacing = 10;
    col->gameObject()->AddComponent<ContentSizeFitter>()->fitHeight = true;
    auto* a = uitest::MakeRect(col, "A", {50, 100});
    auto* b = uitest::MakeRect(col, "B", {50, 40});
    auto* other = uitest::MakeRect(canvas->transform(), "Other", {300, 300});
    // The column's top edge is at the canvas centre; a child's top is 540 minus the rows above.
    auto top = [](RectTransform* r) {
        Vec3 c[4];
        r->GetWorldCorners(c);
        return c[1].y;
    };
    Canvas::ForceUpdateCanvases();
    ASSERT_FLOAT_EQ(col->rect().height, 150);
    ASSERT_FLOAT_EQ(top(b), 540 - 110);

    const uint64_t steady = RectTransform::LayoutPartLookups();
    for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    EXPECT_EQ(RectTransform::LayoutPartLookups(), steady) << "a steady pass looked layout parts up";

    // A layout element that leaves A out: B moves to the top, and only A looked again.
    auto* skip = a->gameObject()->AddComponent<LayoutElement>();
    skip->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540);
    EXPECT_FLOAT_EQ(col->rect().height, 40);
    EXPECT_EQ(RectTransform::LayoutPartLookups(), steady + 1);
    // ... and once it is destroyed, A is back in the column.
    GameObject::DestroyImmediate(skip);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540 - 110);

    // Deactivating a child takes it out; activating it puts it back.
    a->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540);
    a->gameObject()->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540 - 110);

    // A child moved to another parent leaves the column, and the column shrinks to fit.
    b->SetParent(other, false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(col->rect().height, 100);
    b->SetAnchoredPosition({7, 9});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(b->anchoredPosition(), Vec2(7, 9)) << "a rectangle outside any group was placed";
    // Moved back under the column, it is placed again.
    b->SetParent(col, false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540 - 110);

    // A disabled group places nothing; a destroyed one neither; a new group on another object
    // places that object's children from the next pass on.
    vl->SetEnabled(false);
    b->SetAnchoredPosition({3, -400});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(b->anchoredPosition(), Vec2(3, -400));
    vl->SetEnabled(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(top(b), 540 - 110);
    GameObject::DestroyImmediate(vl);
    b->SetAnchoredPosition({3, -400});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(b->anchoredPosition(), Vec2(3, -400));
    EXPECT_FLOAT_EQ(col->rect().height, 150) << "a fitter without a group keeps the last size";

    auto* c = uitest::MakeRect(other, "C", {20, 20}, {100, 100});
    auto* row = other->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::UpperLeft;
    Canvas::ForceUpdateCanvases();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Other's upper-left corner is at (960-150, 540+150).
    EXPECT_FLOAT_EQ(corners[1].x, 810);
    EXPECT_FLOAT_EQ(corners[1].y, 690);
}

// An object that got its layout group while it still had a plain transform: the rectangle that
// replaces the transform finds the group.
TEST_F(RectLayoutTest, ARectangleThatReplacesAPlainTransformFindsTheGroupAlreadyThere) {
    Canvas* canvas = uitest::MakeCanvas();
    GameObject* go = GameObject::Create("Row", canvas->transform());
    auto* hl = go->AddComponent<HorizontalLayoutGroup>();
    hl->spacing = 5;
    auto* row = go->AddComponent<RectTransform>();
    row->SetSizeDelta({400, 100});
    auto* a = uitest::MakeRect(row, "A", {30, 30});
    auto* b = uitest::MakeRect(row, "B", {30, 30});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(row->layoutGroup(), hl);
    Vec3 ca[4], cb[4];
    a->GetWorldCorners(ca);
    b->GetWorldCorners(cb);
    EXPECT_FLOAT_EQ(cb[0].x - ca[0].x, 35);
}
