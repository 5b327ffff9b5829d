// The human fighter's input snapshot: press and hold edges, the stick's direction, the focus of
// the side's current fighter, the paused fighter, and the desktop keyboard and mouse feeding the
// same touch kit as the on-screen controls.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsPanel.h"
#include "fighters/PlayerControl.h"
#include "fighters/input/PlayerInputManager.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Input;
using engine::Key;
using engine::TouchControls;

namespace {

/// The press flags of a snapshot by button name.
bool PressFlag(const Controller& c, const std::string& button) {
    // BLOCK reads blockPress, the edge of its first frame, and not blockHold, so a BLOCK key that
    // stays down answers true for one frame like the other buttons.
    if (button == "ATK") return c.attack;
    if (button == "BLOCK") return c.blockPress;
    if (button == "KI") return c.ki;
    if (button == "TELEPORT") return c.teleport;
    if (button == "DASH") return c.dash;
    if (button == "ULTIMATE") return c.ultimate;
    if (button == "ASSIST-ULTIMATE") return c.assist_ultimate;
    if (button == "SCREEN_TAB") return c.screenTab;
    // An unknown name fails the test instead of passing for a button at rest. ADD_FAILURE does not
    // leave the function, so a value still has to be returned.
    ADD_FAILURE() << "no press flag for " << button;
    return false;
}

// The harness is the first member, so it is built before the side and torn down after it. The two
// raw pointers own nothing: the fighter is a component of its game object, and the input manager
// belongs to that fighter's inputCtr.
struct InputTest : ::testing::Test {
    testsupport::Harness h;
    std::shared_ptr<BattleSide> side = std::make_shared<BattleSide>();
    PlayerControl* fighter = nullptr;
    PlayerInputManager* input = nullptr;

    void SetUp() override {
        fighter = MakeFighter();
        // The fighter takes index 0 in the side's list. The focus test counts on this when it sets
        // CurrentCharacterIndex to 1 to reach the second fighter.
        side->CharacterList.emplace_back(fighter);
        // A running fighter: its per-frame driver refreshes the snapshot in every frame.
        fighter->MakeFSM();
        // MakeFSM has to come first, since it creates the state that idleState points to.
        fighter->ChangeState(fighter->idleState);
    }
    PlayerControl* MakeFighter() {
        auto* f = engine::GameObject::Create("Fighter")->AddComponent<PlayerControl>();
        f->BattleInfo = side;
        auto mgr = std::make_unique<PlayerInputManager>(f);
        // Only the first manager is remembered, so a later call for a bench fighter leaves input
        // on the first one. The pointer is taken before the move below, after which mgr is empty.
        if (!input) input = mgr.get();
        f->inputCtr = std::move(mgr);
        return f;
    }
};

TEST_F(InputTest, EveryPressLastsOneFrameAndHoldsLastWhileDown) {
    // BLOCK is left out of the tapped buttons because it sets a press flag and a hold flag
    // together; the second half of the test covers it.
    for (const char* button :
         {"ATK", "KI", "TELEPORT", "DASH", "ULTIMATE", "ASSIST-ULTIMATE", "SCREEN_TAB"}) {
        TouchControls::TapButton(button);
        h.Step();
        // All eight flags are read after each tap, so a button that also raised a neighbour's flag
        // would fail here, for example ULTIMATE raising assist_ultimate.
        for (const char* other :
             {"ATK", "BLOCK", "KI", "TELEPORT", "DASH", "ULTIMATE", "ASSIST-ULTIMATE", "SCREEN_TAB"})
            EXPECT_EQ(PressFlag(*input, other), std::string(other) == button)
                << button << " pressed, " << other << " read";
        // No new input arrives before this second frame, so the flag has to fall by itself.
        h.Step();
        EXPECT_FALSE(PressFlag(*input, button)) << button << " in the next frame";
    }

    // PressButton keeps the button down until ReleaseButton, unlike the taps above. That is what
    // separates the edge blockPress from the levels blockHold and charge.
    TouchControls::PressButton("BLOCK");
    TouchControls::PressButton("CHARGE");
    h.Step();
    EXPECT_TRUE(input->blockPress);
    EXPECT_TRUE(input->blockHold);
    EXPECT_TRUE(input->charge);
    for (int i = 0; i < 3; ++i) {
        h.Step();
        EXPECT_FALSE(input->blockPress);  // the first frame only
        EXPECT_TRUE(input->blockHold);
        EXPECT_TRUE(input->charge);
    }
    TouchControls::ReleaseButton("BLOCK");
    TouchControls::ReleaseButton("CHARGE");
    h.Step();
    EXPECT_FALSE(input->blockHold);
    EXPECT_FALSE(input->charge);
}

TEST_F(InputTest, TheStickGivesOnlyADirection) {
    struct Case {
        float h, v, x, y;
    };
    // The snapshot keeps the direction and drops the length. The stick at (0.3, -0.4) has length
    // 0.5, so it reads (0.6, -0.8); (-1, 1) has length 1.414 and reads (-0.7071, 0.7071). A length
    // as small as 0.000005 counts as rest, which also avoids dividing by almost nothing.
    const Case cases[] = {
        {0.05f, 0, 1, 0},  // barely deflected reads as fully deflected
        {1, 0, 1, 0},         {0.3f, -0.4f, 0.6f, -0.8f}, {-1, 1, -0.70710677f, 0.70710677f},
        {0, 0, 0, 0},  // at rest: exactly nothing
        {0.000005f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both axes are set in every case, so nothing is left over from the case before.
        TouchControls::SetAxis("Horizontal", c.h);
        TouchControls::SetAxis("Vertical", c.v);
        h.Step();
        EXPECT_FLOAT_EQ(input->moveX, c.x) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(input->moveY, c.y) << c.h << "," << c.v;
    }
}

TEST_F(InputTest, OnlyTheSidesCurrentFighterReadsTheControls) {
    PlayerControl* bench = MakeFighter();
    side->CharacterList.emplace_back(bench);
    bench->MakeFSM();
    bench->ChangeState(bench->idleState);
    // The cast holds because MakeFighter gives each fighter a PlayerInputManager.
    auto* benchInput = static_cast<PlayerInputManager*>(bench->inputCtr.get());
    EXPECT_TRUE(input->IsFocus());
    EXPECT_FALSE(benchInput->IsFocus());

    // A benched fighter's snapshot is reset every frame, except the ultimate flags.
    benchInput->attack = benchInput->blockHold = true;
    benchInput->moveX = 1;
    benchInput->ultimate = benchInput->assist_ultimate = true;
    // BLOCK is really down while the benched fighter updates, so the false blockHold below comes
    // from the missing focus and not from an idle control.
    TouchControls::PressButton("BLOCK");
    // The update is called directly, without a frame, so the checks see the effect of this one
    // call on the values set by hand above.
    benchInput->UpdateInput();
    EXPECT_FALSE(benchInput->attack);
    EXPECT_FALSE(benchInput->blockHold);
    EXPECT_EQ(benchInput->moveX, 0);
    EXPECT_TRUE(benchInput->ultimate);
    EXPECT_TRUE(benchInput->assist_ultimate);

    // The side switches to the other fighter: the focus moves with it.
    side->CurrentCharacterIndex = 1;
    // BLOCK is still down from before the switch, so the newly focused fighter picks up the hold
    // without a fresh press.
    h.Step();
    EXPECT_TRUE(benchInput->IsFocus());
    EXPECT_TRUE(benchInput->blockHold);
    input->UpdateInput();
    EXPECT_FALSE(input->IsFocus());
    EXPECT_FALSE(input->blockHold);

    // No side, or a fighter that is gone: no focus.
    fighter->BattleInfo.reset();
    EXPECT_FALSE(input->IsFocus());
    // A manager without a fighter has to cope with the null pointer in both calls: it has no
    // focus, and its update clears the snapshot just as for a benched fighter.
    PlayerInputManager orphan(nullptr);
    orphan.attack = true;
    orphan.UpdateInput();
    EXPECT_FALSE(orphan.IsFocus());
    EXPECT_FALSE(orphan.attack);
}

TEST_F(InputTest, APausedFighterKeepsItsLastSnapshot) {
    TouchControls::PressButton("BLOCK");
    TouchControls::SetAxis("Horizontal", -1);
    h.Step();
    ASSERT_TRUE(input->blockHold);
    // The pause comes before the controls change, so the release, the centred stick and the tap
    // all fall into frames the fighter does not read.
    fighter->OnPause();
    TouchControls::ReleaseButton("BLOCK");
    TouchControls::SetAxis("Horizontal", 0);
    TouchControls::TapButton("ATK");
    h.Step(3);
    EXPECT_TRUE(input->blockHold);
    EXPECT_EQ(input->moveX, -1);
    EXPECT_FALSE(input->attack);
    fighter->OnResume();
    // One frame after the resume is enough to catch up: the levels are read afresh, so the release
    // made during the pause is seen now.
    h.Step();
    EXPECT_FALSE(input->blockHold);
    EXPECT_EQ(input->moveX, 0);
}

TEST_F(InputTest, TheDesktopKeyboardMapPlaysTheFighter) {
    // The README's map: each key presses (or holds) one control.
    struct Case {
        Key key;
        const char* button;
    };
    const Case presses[] = {{Key::J, "ATK"},
                            {Key::U, "KI"},
                            {Key::I, "DASH"},
                            {Key::O, "TELEPORT"},
                            {Key::P, "ULTIMATE"},
                            {Key::Y, "ASSIST-ULTIMATE"},
                            {Key::Space, "SCREEN_TAB"},
                            {Key::K, "BLOCK"}};
    for (const Case& c : presses) {
        // The key goes down and up with a frame after each change, so every control is seen both
        // set and cleared before the next key is tried.
        Input::SetKey(c.key, true);
        h.Step();
        EXPECT_TRUE(PressFlag(*input, c.button)) << c.button;
        Input::SetKey(c.key, false);
        h.Step();
        EXPECT_FALSE(PressFlag(*input, c.button)) << c.button;
    }
    Input::SetKey(Key::K, true);
    Input::SetKey(Key::L, true);
    // Two frames take the keys past the press edge, so blockHold and charge are checked as lasting
    // levels.
    h.Step(2);
    EXPECT_TRUE(input->blockHold);
    EXPECT_TRUE(input->charge);
    Input::SetKey(Key::K, false);
    Input::SetKey(Key::L, false);

    const std::pair<Key, std::pair<float, float>> sticks[] = {
        {Key::A, {-1, 0}},    {Key::D, {1, 0}},     {Key::W, {0, 1}},  {Key::S, {0, -1}},
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    for (auto [key, dir] : sticks) {
        Input::SetKey(key, true);
        h.Step();
        EXPECT_FLOAT_EQ(input->moveX, dir.first);
        EXPECT_FLOAT_EQ(input->moveY, dir.second);
        // The release gets no frame of its own; the next key's frame sees both changes. If A were
        // still down when D is tested, the two would oppose each other and x could not be 1.
        Input::SetKey(key, false);
    }
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::W, true);
    h.Step();
    EXPECT_FLOAT_EQ(input->moveX, 0.70710677f);  // diagonals are a direction too
    EXPECT_FLOAT_EQ(input->moveY, 0.70710677f);
}

TEST_F(InputTest, TheMouseOnTheOnScreenControlsPlaysTheFighter) {
    auto* panel = engine::GameObject::Create("TouchControls")->AddComponent<engine::TouchControlsPanel>();
    h.Step();
    engine::Vec2 atk = panel->FindControl("ATK-Button")->ScreenCenter();
    Input::PointerDown(Input::kMouseId, atk, true);
    // The pointer goes down on the button's own centre, so this covers the whole path from the
    // mouse through the panel's control to the fighter's press flag.
    h.Step();
    EXPECT_TRUE(input->attack);
    Input::PointerUp(Input::kMouseId, atk);
    h.Step();
    EXPECT_FALSE(input->attack);

    // Dragging on the joystick region moves the fighter.
    engine::Vec2 region = panel->FindControl("DynamicRegion")->ScreenCenter();
    Input::PointerDown(Input::kMouseId, region, true);
    // The press gets a frame before the move, so the drag reaches the joystick as the motion of a
    // pointer that is already down.
    h.Step();
    Input::PointerMove(Input::kMouseId, region + engine::Vec2(60, 0));
    h.Step();
    // The drag is purely horizontal, so the snapshot is exactly (1, 0): only its direction counts,
    // not the 60 units.
    EXPECT_FLOAT_EQ(input->moveX, 1);
    EXPECT_FLOAT_EQ(input->moveY, 0);
    Input::PointerUp(Input::kMouseId, region + engine::Vec2(60, 0));
    h.Step();
    EXPECT_EQ(input->moveX, 0);
}

}  // namespace
