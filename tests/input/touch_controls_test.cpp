// The touch-controls kit: edges under scripted input, the keyboard map, the on-screen panel and
// the back key. Frames run headless at 1280x720.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/input/TouchControlsSetup.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {
struct Edges {
    bool down, held, up;
};
// The order of the three reads must match the order of the members in Edges.
Edges Read(const std::string& b) {
    return {TouchControls::GetButtonDown(b), TouchControls::GetButton(b), TouchControls::GetButtonUp(b)};
}
void ExpectEdges(const std::string& b, Edges e, int frame) {
    Edges r = Read(b);
    EXPECT_EQ(r.down, e.down) << b << " down, frame " << frame;
    EXPECT_EQ(r.held, e.held) << b << " held, frame " << frame;
    EXPECT_EQ(r.up, e.up) << b << " up, frame " << frame;
}
}  // namespace

TEST(TouchControlsTest, PressedHeldReleasedEdges) {
    testsupport::Harness h;
    // Script per frame: what happens before the frame, and what the frame reads.
    struct Step {
        // A press reads as down and held in the same frame. On the frame of the release the button
        // is up and no longer held, so held and up are never both true in this script.
        int action;  // 0 nothing, 1 press, 2 release, 3 tap (press and release between frames)
        Edges expect;
    };
    const Step script[] = {
        {0, {false, false, false}}, {1, {true, true, false}},   {0, {false, true, false}},
        {0, {false, true, false}},  {2, {false, false, true}},  {0, {false, false, false}},
        {3, {true, true, false}},   {0, {false, false, true}},  {0, {false, false, false}},
    };
    // The script ends with an idle frame, so each name leaves its button released. The frame
    // number restarts at 0 to point at the script step that failed.
    for (const std::string name : {"BLOCK", "ATK", "SCREEN_TAB", "ASSIST-ULTIMATE"}) {
        int frame = 0;
        for (const Step& s : script) {
            if (s.action == 1) TouchControls::PressButton(name);
            if (s.action == 2) TouchControls::ReleaseButton(name);
            // The release comes before the frame as well, yet the frame still reads down and held,
            // and up follows one frame later.
            if (s.action == 3) TouchControls::TapButton(name);
            h.Step();
            ExpectEdges(name, s.expect, frame++);
        }
    }
}

// Each source keeps its own state for a button, and the button counts as held while at least one
// of them holds it. The up edge therefore belongs to the last source that lets go.
TEST(TouchControlsTest, SourcesHoldTogether) {
    testsupport::Harness h;
    TouchControls::SetButton("CHARGE", true, TouchControls::Source::Keyboard);
    TouchControls::SetButton("CHARGE", true, TouchControls::Source::Touch);
    h.Step();
    TouchControls::SetButton("CHARGE", false, TouchControls::Source::Keyboard);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButton("CHARGE"));  // the finger still holds it
    EXPECT_FALSE(TouchControls::GetButtonUp("CHARGE"));
    TouchControls::SetButton("CHARGE", false, TouchControls::Source::Touch);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("CHARGE"));
}

// The sources of one axis are added and then limited: 0.8 + 0.7 = 1.5 reads as 1. An unknown
// button reads as released and an unknown axis as 0.
TEST(TouchControlsTest, AxesSumAndClampAndUnknownNamesLogOnce) {
    testsupport::Harness h;
    TouchControls::SetAxis("Horizontal", 0.8f);
    TouchControls::SetAxis("Horizontal", 0.7f, TouchControls::Source::Touch);
    TouchControls::SetAxis("Vertical", -0.25f);
    h.Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -0.25f);
    EXPECT_FALSE(TouchControls::GetButton("JUMP"));
    EXPECT_FALSE(TouchControls::GetButtonDown("JUMP"));
    EXPECT_EQ(TouchControls::GetAxis("Sideways"), 0.0f);
    // The name was read twice above but is logged once, so a query repeated every frame does not
    // flood the log.
    EXPECT_EQ(h.log().Count("'JUMP'"), 1);
    EXPECT_EQ(TouchControls::ButtonNames().size(), 9u);
}

TEST(TouchControlsTest, KeyboardMapFeedsTheKit) {
    testsupport::Harness h;
    Input::SetKey(Key::J, true);
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::W, true);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
    Input::SetKey(Key::J, false);
    // D is let go in the same frame in which A goes down, so the axis swings from 1 to -1 without
    // a frame in between.
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::A, true);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("ATK"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), -1.0f);
    // A tap between two frames still presses the button once.
    Input::SetKey(Key::I, true);
    Input::SetKey(Key::I, false);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("DASH"));
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("DASH"));
}

// Both keys feed the same query. The down edge lasts one frame, while the held state lasts until
// the key is released.
TEST(TouchControlsTest, BackKeyIsEscapeOrAndroidBack) {
    testsupport::Harness h;
    for (Key k : {Key::Escape, Key::AndroidBack}) {
        Input::SetKey(k, true);
        h.Step();
        EXPECT_TRUE(Input::BackKeyDown());
        EXPECT_TRUE(Input::BackKey());
        h.Step();
        EXPECT_FALSE(Input::BackKeyDown());
        EXPECT_TRUE(Input::BackKey());  // held, not only on the frame it went down
        Input::SetKey(k, false);
        h.Step();
        EXPECT_FALSE(Input::BackKey());
    }
}

// The panel is created in SetUp and given one frame, so its controls are in place when a test asks
// for their centres.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = GameObject::Create("TouchControls")->AddComponent<TouchControlsPanel>();
        h.Step();
    }
    // The result of FindControl is used unchecked, so the name must be that of an existing
    // control.
    Vec2 CentreOf(const char* name) { return panel->FindControl(name)->ScreenCenter(); }
    testsupport::Harness h;
    TouchControlsPanel* panel = nullptr;
};

TEST_F(PanelTest, ChildrenAreFoundByName) {
    for (const char* n : {"DynamicRegion", "Joystick-0", "ATK-Button", "BLOCK-Button", "CHARGE-Button", "KI-Button",
                          "DASH-Button", "ULTIMATE-Button"}) {
        ASSERT_NE(panel->FindControl(n), nullptr) << n;
        EXPECT_EQ(panel->FindControl(n)->gameObject()->name(), n);
        // A control must have a real size and lie at least partly on the screen, otherwise no
        // finger could reach it.
        Rect r = panel->FindControl(n)->ScreenRect();
        EXPECT_GT(r.width, 10) << n;
        EXPECT_TRUE(Rect({0, 0, 1280, 720}).Overlaps(r)) << n;
    }
}

TEST_F(PanelTest, TouchingAButtonPressesItUntilTheFingerLifts) {
    Vec2 atk = CentreOf("ATK-Button");
    Input::PointerDown(3, atk);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    h.Step();
    EXPECT_TRUE(TouchControls::GetButton("ATK"));
    EXPECT_FALSE(TouchControls::GetButtonDown("ATK"));
    Input::PointerUp(3, atk);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("ATK"));
}

// The stick has no fixed centre: the landing point becomes its origin, and the axes are the
// finger's offset from it divided by the radius.
TEST_F(PanelTest, JoystickStartsWhereTheFingerLandsAndGivesAxes) {
    Vec2 start{200, 500};
    Input::PointerDown(1, start);
    h.Step();
    EXPECT_TRUE(panel->joystickActive());
    EXPECT_EQ(panel->joystickOrigin(), start);
    float radius = panel->FindControl("Joystick-0")->ScreenRadius();
    // Twice the radius would give 2, so the value is limited to 1.
    Input::PointerMove(1, start + Vec2{radius * 2, 0});  // beyond the rim: full right
    h.Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    // Screen y grows downwards, so moving up by half the radius is an offset of -0.5, and the sign
    // is turned to give 0.5.
    Input::PointerMove(1, start + Vec2{0, -radius * 0.5f});  // up on screen: positive vertical
    h.Step();
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.5f, 1e-4f);
    // A twentieth of the radius reads as exactly 0, not as 0.05, so a finger at rest does not make
    // the fighter drift.
    Input::PointerMove(1, start + Vec2{radius * 0.05f, 0});  // inside the dead zone
    h.Step();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    Input::PointerUp(1, start);
    h.Step();
    EXPECT_FALSE(panel->joystickActive());
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
}

// The point lies on no button and outside the stick's region, so the press goes to the background
// button, with the same edges as any other.
TEST_F(PanelTest, ATouchOutsideTheControlsIsAScreenTab) {
    Input::PointerDown(9, {900, 100});
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("SCREEN_TAB"));
    Input::PointerUp(9, {900, 100});
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("SCREEN_TAB"));
}

TEST_F(PanelTest, ControlsFadeWhenIdleUnlessKeptAwake) {
    EXPECT_TRUE(TouchControls::controlsShown());
    EXPECT_FLOAT_EQ(TouchControls::controlsAlpha(), 1.0f);
    // 45 frames per second for five seconds are 225 frames; the call in every one of them keeps
    // the controls fully visible.
    for (int i = 0; i < 45 * 5; ++i) {
        TouchControls::KeepAwake();
        h.Step();
    }
    EXPECT_FLOAT_EQ(TouchControls::controlsAlpha(), 1.0f);
    // The same 225 frames without the call are enough for the fade to finish, so the difference
    // comes from KeepAwake alone.
    h.Step(45 * 5);
    EXPECT_FLOAT_EQ(TouchControls::controlsAlpha(), TouchControls::kFadedAlpha);
    Input::PointerDown(2, CentreOf("KI-Button"));  // a touch wakes them
    h.Step();
    EXPECT_FLOAT_EQ(TouchControls::controlsAlpha(), 1.0f);
    // The touch that wakes the controls is not used up by waking them; it presses the button in
    // the same frame.
    EXPECT_TRUE(TouchControls::GetButtonDown("KI"));
}

TEST_F(PanelTest, HiddenControlsIgnoreTouchesUntilShown) {
    TouchControls::HideControls();
    Input::PointerDown(4, CentreOf("DASH-Button"));
    h.Step();
    EXPECT_FALSE(TouchControls::GetButton("DASH"));
    // The finger is lifted before the controls come back, so the press read below belongs to the
    // new finger alone.
    Input::PointerUp(4, CentreOf("DASH-Button"));
    h.Step();
    TouchControls::ShowControls();
    Input::PointerDown(5, CentreOf("DASH-Button"));
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("DASH"));
    EXPECT_GT(h.platform().renderDevice().stats().triangles, 0);  // drawn again
}

// The mouse takes part as a pointer with its own id, so the panel treats it like a finger while
// the mouse query sees the same press.
TEST_F(PanelTest, MouseDrivesTheControlsToo) {
    Vec2 block = CentreOf("BLOCK-Button");
    Input::PointerDown(Input::kMouseId, block, true);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(TouchControls::GetButtonDown("BLOCK"));
    Input::PointerUp(Input::kMouseId, block);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("BLOCK"));
}

// Configure replaces the button names, the keys and the layout together, so nothing of the default
// set may still answer afterwards.
TEST(TouchControlsSetupTest, TheKitTakesAnyGamesButtonsKeysAndLayout) {
    testsupport::Harness h;
    TouchControlsSetup s;
    s.buttons = {"Jump", "Fire"};
    s.keys = {{Key::Space, "Jump"}, {Key::F, "Fire"}};
    TouchControlsSetup::Control fire;
    fire.object = "Fire-Button";
    fire.button = "Fire";
    // The anchor is the corner where both screen axes end, so the negative offset moves the button
    // inwards from there.
    fire.anchor = {1, 1};
    fire.offset = {-200, -200};
    fire.radius = 120;
    s.defaultLayout = {fire};
    TouchControls::Configure(s);
    EXPECT_EQ(TouchControls::ButtonNames(), (std::vector<std::string>{"Jump", "Fire"}));

    // The fighting game's names mean nothing to this game.
    EXPECT_FALSE(TouchControls::GetButton("ATK"));
    EXPECT_EQ(h.log().Count("no button named 'ATK'"), 1);
    // J is bound to nothing in this setup. If the old binding were still alive, it would ask for
    // ATK, so the log count is checked again after the frame.
    Input::SetKey(Key::J, true);  // the fighting game's ATK key
    Input::SetKey(Key::Space, true);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    EXPECT_EQ(h.log().Count("no button named 'ATK'"), 1);

    // Created after Configure, because the panel is to build its controls from the new layout.
    auto* panel = GameObject::Create("TouchControls")->AddComponent<TouchControlsPanel>();
    h.Step();
    EXPECT_EQ(panel->FindControl("ATK-Button"), nullptr);
    ASSERT_NE(panel->FindControl("Fire-Button"), nullptr);
    Vec2 centre = panel->FindControl("Fire-Button")->ScreenCenter();
    Input::PointerDown(1, centre);
    h.Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire"));
    Input::PointerUp(1, centre);
    // No background button: a touch on no control presses nothing and names no button.
    h.log().Clear();
    // This finger lands before the frame that ends the first one, so both are handled in one step.
    Input::PointerDown(2, {300, 100});
    h.Step();
    // Space is still down from above, so Jump may well be held; what the touch must not cause is a
    // new press of it.
    EXPECT_FALSE(TouchControls::GetButton("Jump") && TouchControls::GetButtonDown("Jump"));
    EXPECT_FALSE(h.log().Contains("no button named"));
    Input::PointerUp(2, {300, 100});
    h.Step();
}
