// The sprite flip-book on a UI image: frame timing in game time, the random start per
// activation, the minimum delay, and standing still while the game is paused.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "menus/UISpriteAnimation.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Make fills the three pointers and has to run before Shown or Run, which read through them
// unchecked.
struct UISpriteAnimationTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* go = nullptr;
    Image* image = nullptr;
    obol::UISpriteAnimation* flip = nullptr;

    void Make(float swapDelay) {
        go = GameObject::Create("Thunder");
        // The object stays inactive while it is put together, so the sprite list and delay are in
        // place when activation draws the starting frame.
        go->SetActive(false);
        image = go->AddComponent<Image>();
        flip = go->AddComponent<obol::UISpriteAnimation>();
        flip->SpriteList = {"Fx/t0", "Fx/t1", "Fx/t2", "Fx/t3"};
        flip->SwapDelay = swapDelay;
        go->SetActive(true);
    }
    int Shown() const {
        for (size_t i = 0; i < flip->SpriteList.size(); ++i)
            if (image->sprite == flip->SpriteList[i]) return static_cast<int>(i);
        // -1 means that the image shows none of the listed sprites.
        return -1;
    }
    /// Game times at which the shown sprite changed over `seconds`, and the order of the sprites.
    std::pair<std::vector<double>, std::vector<int>> Run(double seconds) {
        std::vector<double> changes;
        std::vector<int> order;
        // One frame runs before recording starts, so the first sprite to appear is the baseline
        // and does not count as a change.
        h.Step();
        order.push_back(Shown());
        for (double end = Time::time + seconds; Time::time < end;) {
            h.Step();
            // Changes are noticed only at frame ends, so a recorded time can lag the true swap by
            // up to a frame.
            if (Shown() != order.back()) {
                changes.push_back(Time::time);
                order.push_back(Shown());
            }
        }
        return {changes, order};
    }
};

}  // namespace

TEST_F(UISpriteAnimationTest, FlipsEverySwapDelayOfGameTimeInListOrder) {
    // A delay of 0.25 is used as given, while 0 and 0.005 both end up as steps of 0.1 seconds.
    struct Case {
        float swapDelay;
        double expectedStep;
    } cases[] = {{0.25f, 0.25}, {0.0f, 0.1}, {0.005f, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swapDelay);
        Make(c.swapDelay);
        auto [changes, order] = Run(3.0);
        ASSERT_GE(changes.size(), 8u);
        // The tolerance is one frame of 1/45 second plus a little for rounding. A delay of 0.25 is
        // 11.25 frames, so real gaps alternate between 11 and 12 frames.
        for (size_t i = 1; i < changes.size(); ++i)
            EXPECT_NEAR(changes[i] - changes[i - 1], c.expectedStep, 1.01 / 45);
        for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 4);
        // What is shown is the index the component computes for the current game time.
        EXPECT_EQ(Shown(), flip->IndexAt(Time::time));
        GameObject::Destroy(go);
        h.Step();
    }
}

TEST_F(UISpriteAnimationTest, EachActivationDrawsANewStartingFrame) {
    Make(0.25f);
    // With 24 draws from four possible starts, fewer than three different values is next to
    // impossible, while asking for all four would leave slightly more to chance.
    std::set<int> offsets;
    for (int i = 0; i < 24; ++i) {
        go->SetActive(false);
        go->SetActive(true);
        ASSERT_GE(flip->offset(), 0);
        ASSERT_LT(flip->offset(), 4);
        offsets.insert(flip->offset());
    }
    EXPECT_GE(offsets.size(), 3u) << "the start frame is drawn at random on every activation";
    // At time 0 no swap has passed, so the index is the starting offset alone.
    EXPECT_EQ(flip->IndexAt(0.0), flip->offset());
}

TEST_F(UISpriteAnimationTest, StandsStillWhileTheGameIsPausedAndShowsNothingWithoutSprites) {
    Make(0.25f);
    h.Step();
    int before = Shown();
    // Frames go on while game time stands still; 45 of them would otherwise span several swaps.
    Time::timeScale = 0;
    h.Step(45);
    EXPECT_EQ(Shown(), before);
    // The time scale is global and would freeze the steps below and later tests if left at 0.
    Time::timeScale = 1;

    auto* empty = GameObject::Create("Empty");
    auto* emptyImage = empty->AddComponent<Image>();
    auto* emptyFlip = empty->AddComponent<obol::UISpriteAnimation>();
    h.Step(5);
    EXPECT_EQ(emptyFlip->IndexAt(Time::time), -1);
    EXPECT_TRUE(emptyImage->sprite.empty());
}
