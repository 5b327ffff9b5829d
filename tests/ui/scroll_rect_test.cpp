/*
 * Checks scrolling of a list by set position, by drag and by glide, reading the result from the
 * content's anchored position. Content 1000 high in a view 300 high leaves 700 units of travel, so
 * y runs from 0 with the top shown to 700 with the bottom shown. Pointer events go to the shared
 * EventSystem as press, moves and release, followed by Process or a harness step. Inertia stays
 * off unless a test turns it on, so a drag's end position can be compared directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

// A 400x300 vertical list view at the screen centre with 1000 units of content.
struct ScrollRectTest : ::testing::Test {
    testsupport::Harness h;
    EventSystem& es = EventSystem::I();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    void SetUp() override {
        Canvas* c = uitest::MakeCanvas();
        Image* view = uitest::MakeImage(c->transform(), "View", {400, 300});
        view->gameObject()->AddComponent<RectMask>();
        content = uitest::MakeRect(view->transform(), "Content", {400, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The anchors now span the view's width, so x is a difference from that width: 0 gives
        // 400, while the 400 passed at creation would give 800.
        content->SetSizeDelta({0, 1000});
        item = uitest::MakeImage(content, "Item", {200, 100}, {0, -150})->gameObject()->AddComponent<Button>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
    }
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        es.PointerDown(0, from);
        // The cast keeps the division from truncating to 0 before the last step; at i equal to
        // steps the move lands exactly on the release point.
        for (int i = 1; i <= steps; ++i) es.PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
        es.PointerUp(0, to);
        es.Process();
    }
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionTopToBottom) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // top shown
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Half of the 700 units of travel, counted from the bottom, is 350.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 350.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);  // content as wide as the view
}

TEST_F(ScrollRectTest, DragScrollsClampsAndDoesNotClickTheItem) {
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    Vec2 onItem(960, 540 + 150 - 150);
    Drag(onItem, onItem + Vec2(30, 200));
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);  // follows the finger from the press
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);  // horizontal movement is off
    EXPECT_EQ(clicks, 0);
    Drag({960, 540}, {960, 540 + 2000});  // far past the end: clamped
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3f);
    Drag({960, 540}, {960, 540 - 2000});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    // Outside the viewport the masked item cannot be hit.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(es.Raycast({960, 540 - 200 + 700}), nullptr);
}

TEST_F(ScrollRectTest, InertiaGlidesAndStops) {
    scroll->inertia = true;
    es.PointerDown(0, {960, 500});
    es.Process();
    // A harness step after each 20-pixel move lets time pass between them, so the finger has a
    // speed at release for the glide to continue.
    for (int i = 1; i <= 6; ++i) {
        es.PointerMove(0, {960.0f, 500.0f + 20.0f * i});
        h.Step();
    }
    es.PointerUp(0, {960, 620});
    h.Step();
    float released = content->anchoredPosition().y;
    h.Step(10);
    EXPECT_GT(content->anchoredPosition().y, released + 1.0f);
    // Long enough for the glide to end; the five steps after it must then leave the position
    // unchanged.
    h.Step(400);
    float rest = content->anchoredPosition().y;
    h.Step(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
    EXPECT_LE(rest, 700.0f + 1e-3f);
}
