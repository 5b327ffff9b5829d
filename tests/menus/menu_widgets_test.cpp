// The menus' small widgets on a bare canvas: the touch-scaled button, the shine sweep, the fit to
// the parent's height and the image cover fit.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "menus/ImageAutoFit.h"
#include "menus/UIButtonScaleOnTouch.h"
#include "menus/UIFlashFX.h"
#include "menus/UIScaleToFit.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;
using namespace obol;

namespace {

// Fixture shared by the widget tests: a stepped harness, a fresh canvas for each test and a single
// simulated pointer.
struct MenuWidgets : ::testing::Test {
    testsupport::Harness h;
    Canvas* canvas = nullptr;
    EventSystem& es = EventSystem::I();
    void SetUp() override { canvas = uitest::MakeCanvas(); }
    // Time::timeScale is global and the touch test sets it to 0, so it goes back to 1 here;
    // otherwise later tests in the process would run with game time stopped.
    void TearDown() override { Time::timeScale = 1.0f; }
    // Presses or releases pointer 0 at one fixed point, so the widget under test has to lie under
    // (960, 540).
    void Press(bool down) {
        if (down)
            es.PointerDown(0, {960, 540});
        else
            es.PointerUp(0, {960, 540});
        // Processing at once lets a test read the effect, such as onSelect(), before it steps a
        // frame.
        es.Process();
    }
};

TEST_F(MenuWidgets, TouchScaleGrowsInRealTimeWhileHeldAndShrinksBackFromWhereItWas) {
    auto* img = uitest::MakeImage(canvas->transform(), "Spin", {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    // A resting scale of 2 instead of 1 shows that growth is relative to the scale the element had
    // when the component was added.
    img->transform()->SetLocalScale({2, 2, 1});
    auto* fx = img->gameObject()->AddComponent<UIButtonScaleOnTouch>();
    Time::timeScale = 0;  // the game is paused: the button still answers
    Press(true);
    EXPECT_TRUE(fx->onSelect());
    // At 45 frames a second two frames are 0.044 s, so progress is 0.044 / 0.08 = 0.556 and the x
    // scale is 2 + 0.3 x 0.556 = 2.167.
    h.Step(2);  // 2/45 s of 0.08 s
    const float half = fx->scaleProgress();
    EXPECT_NEAR(half, (2.0f / 45) / 0.08f, 1e-3f);
    EXPECT_NEAR(img->transform()->localScale().x, 2 + 2 * 0.15f * half, 1e-4f);
    EXPECT_FLOAT_EQ(img->transform()->localScale().z, 1.0f);  // z keeps its ratio of 1
    Press(false);                                             // released halfway: shrinks from there
    // One frame takes off 0.278, which leaves 0.278. A shrink that began from full size would read
    // 0.722 here.
    h.Step(1);
    EXPECT_NEAR(fx->scaleProgress(), half - (1.0f / 45) / 0.08f, 1e-3f);
    h.Step(5);
    EXPECT_FLOAT_EQ(img->transform()->localScale().x, 2.0f);
    Press(true);
    // Five frames are 0.111 s, longer than the 0.08 s a full growth takes, so the progress has to
    // stop at 1.
    h.Step(5);
    EXPECT_NEAR(img->transform()->localScale().x, 2.3f, 1e-4f);  // full: 1.15 x the resting 2
    Press(false);
    h.Step(5);

    // A button that is not interactable does not grow.
    button->interactable = false;
    Press(true);
    h.Step(5);
    EXPECT_FALSE(fx->onSelect());
    EXPECT_FLOAT_EQ(img->transform()->localScale().x, 2.0f);
    Press(false);
}

TEST_F(MenuWidgets, FlashSweepsItsShineAcrossAndPulsesTheElementEveryInterval) {
    auto* host = uitest::MakeImage(canvas->transform(), "Free", {400, 120});
    // The host stays inactive while the fields are filled in, so the effect first wakes with this
    // Duration, Interval and DelayTime rather than with its defaults.
    host->gameObject()->SetActive(false);
    auto* shine = uitest::MakeImage(host->transform(), "UIFlashFX", {80, 100}, {-200, 0});
    auto* fx = host->gameObject()->AddComponent<UIFlashFX>();
    fx->Duration = 1.0f;
    fx->Interval = 2.0f;
    fx->ScaleSize = 1.2f;
    fx->DelayTime = 0;
    host->gameObject()->SetActive(true);
    // The shine child is already found when SetActive returns; no frame has been stepped yet.
    ASSERT_EQ(fx->shine(), shine);
    auto* rt = shine->gameObject()->GetComponent<RectTransform>();
    // 23 frames are 0.51 s of the 1 s Duration.
    h.Step(23);  // half a sweep: bright, in the middle, the element at its largest
    EXPECT_NEAR(shine->color.a, 0.8f, 0.05f);
    EXPECT_GT(rt->anchoredPosition().x, -150.0f);  // on its way across
    EXPECT_LT(rt->anchoredPosition().x, 150.0f);
    EXPECT_NEAR(host->transform()->localScale().x, 1.2f, 0.01f);
    // 46 frames in all are 1.02 s, just past the Duration. The shine began at x = -200 and ends
    // mirrored at 200.
    h.Step(23);  // the sweep is over: gone, at the far side, back to rest
    EXPECT_NEAR(shine->color.a, 0.0f, 0.02f);
    EXPECT_NEAR(rt->anchoredPosition().x, 200.0f, 0.5f);
    EXPECT_NEAR(host->transform()->localScale().x, 1.0f, 0.01f);
    // 94 frames in all are 2.09 s. The Interval of 2 s therefore runs from one sweep's start to
    // the next; counted from the end of the sweep, the second would begin only at about 3 s and x
    // would still be 200.
    h.Step(48);  // the next sweep starts from the left again
    EXPECT_LT(rt->anchoredPosition().x, 0.0f);

    // Without a shine child nothing runs.
    auto* bare = uitest::MakeImage(canvas->transform(), "Bare", {100, 100});
    auto* none = bare->gameObject()->AddComponent<UIFlashFX>();
    // With no start delay, waiting cannot be the reason the scale is still 1 after 30 frames.
    none->DelayTime = 0;
    h.Step(30);
    EXPECT_EQ(none->shine(), nullptr);
    EXPECT_FLOAT_EQ(bare->transform()->localScale().x, 1.0f);
}

TEST_F(MenuWidgets, ScaleToFitMatchesTheParentsHeightOneFrameAfterStartAndCanKeepTheWidth) {
    struct Case {
        eRectOption mode, keep;
        Vec2 size;
        float scale, width;
        bool todo;
    };
    for (Case c : {Case{eRectOption::Height, eRectOption::None, {300, 250}, 4, 300, false},
                   Case{eRectOption::Height, eRectOption::Width, {300, 250}, 4, 75, false},
                   Case{eRectOption::Width, eRectOption::None, {300, 250}, 1, 300, true},
                   Case{eRectOption::None, eRectOption::Height, {300, 250}, 1, 300, true},
                   Case{eRectOption::Height, eRectOption::None, {300, 0}, 1, 300, false}}) {
        auto* parent = uitest::MakeRect(canvas->transform(), "Panel", {1200, 1000});
        auto* child = uitest::MakeRect(parent->transform(), "Glow", c.size);
        auto* fit = child->gameObject()->AddComponent<UIScaleToFit>();
        fit->ScaleMode = c.mode;
        fit->KeepSize = c.keep;
        h.log().Clear();
        h.Step(1);  // Start
        // The frame that runs Start must leave the size alone; the fit comes later.
        EXPECT_FLOAT_EQ(child->localScale().y, 1.0f);
        h.Step(2);
        EXPECT_FLOAT_EQ(child->localScale().y, c.scale) << int(c.mode);
        EXPECT_FLOAT_EQ(child->rect().width, c.width) << int(c.keep);
        EXPECT_EQ(h.log().Contains("TODO"), c.todo);
        // Destroying the parent takes the child with it, and the extra frame lets that happen
        // before the next case builds its own panel.
        GameObject::Destroy(parent->gameObject());
        h.Step(1);
    }
}

TEST_F(MenuWidgets, ImageAutoFitEnlargesTheSpriteToCoverItsRectangleThenLeaves) {
    struct Case {
        const char* sprite;  // 512x128 and 256x320
        Vec2 rect;
        float factor;
    };
    // Drawn whole inside 100x100, the 512x128 ribbon is 100x25 and needs a factor of 4 to cover
    // the height; the 256x320 portrait is 80x100 and needs 1.25 to cover the width. A 400x100
    // rectangle has the ribbon's own shape, so the factor is 1, and a rectangle without height is
    // left as it is.
    for (Case c :
         {Case{"UI/Kit/ribbon", {100, 100}, 4.0f}, Case{"UI/Portraits/roan_avatar_full", {100, 100}, 1.25f},
          Case{"UI/Kit/ribbon", {400, 100}, 1.0f}, Case{"UI/Kit/ribbon", {100, 0}, 1.0f}}) {
        auto* img = uitest::MakeImage(canvas->transform(), "Stage", c.rect);
        img->sprite = c.sprite;
        // Starting at 0.5 shows that the factor multiplies the existing scale: 0.5 x 4 = 2 for the
        // first case.
        img->transform()->SetLocalScale({0.5f, 0.5f, 1});
        img->gameObject()->AddComponent<ImageAutoFit>();
        h.Step(2);
        EXPECT_FLOAT_EQ(img->transform()->localScale().x, 0.5f * c.factor) << c.sprite;
        // The component removes itself once the fit is done, so it cannot enlarge the image a
        // second time.
        EXPECT_EQ(img->gameObject()->GetComponent<ImageAutoFit>(), nullptr);
    }
}

}  // namespace
