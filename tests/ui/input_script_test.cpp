// The scripted input driver: what it reads, and what each command does to the running engine
// through the real input and event systems.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputScript.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

// Holds what a script run leaves in static state. The destructor body runs before the harness
// member is destroyed, so the script is stopped and the quit request and screen size are cleared
// while the engine is still up, and the next run starts fresh.
struct ScriptRun {
    testsupport::Harness h;
    ~ScriptRun() {
        InputScript::I().Stop();
        Application::ClearQuit();
        Canvas::ClearScreenSize();
    }
    void Run(const std::string& text) {
        std::vector<InputScript::Command> cmds;
        std::string error;
        // A failed assertion returns only from Run, not from the calling test; the script is then
        // never started.
        ASSERT_TRUE(InputScript::Parse(text, cmds, error)) << error;
        InputScript::I().Run(std::move(cmds));
    }
};

}  // namespace

TEST(InputScriptTest, ReadsCommandsAndNamesTheBadLine) {
    testsupport::Harness h;  // hands the kit the game's buttons and keys
    std::vector<InputScript::Command> cmds;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("# a script\n\nwait 3\nwait-for A/B|C 40  # either\nwait-for D\n"
                           "tap Menu/Go\ntap-at 960 540.5\nkey-down j\nkey-up Escape\npress ATK\n"
                           "screenshot out.png\nquit\n",
                           cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].op, InputScript::Op::Wait);
    EXPECT_EQ(cmds[0].frames, 3);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].paths, (std::vector<std::string>{"A/B", "C"}));
    EXPECT_EQ(cmds[1].frames, 40);
    // The second wait-for gives no frame count and so takes the default.
    EXPECT_EQ(cmds[2].frames, InputScript::kDefaultWaitFrames);
    EXPECT_EQ(cmds[3].paths, std::vector<std::string>{"Menu/Go"});
    EXPECT_FLOAT_EQ(cmds[4].at.y, 540.5f);
    EXPECT_EQ(cmds[5].key, Key::J);
    EXPECT_EQ(cmds[6].key, Key::Escape);
    EXPECT_EQ(cmds[7].key, Key::J);  // the touch button's desktop key
    EXPECT_EQ(cmds[8].file, "out.png");
    EXPECT_EQ(cmds[9].op, InputScript::Op::Quit);

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"wait\n", "line 1: wait: expected 'wait N'"},
        {"wait 2\nwait -1\n", "line 2: wait -1"},
        {"wait-for A 12x\n", "N must be a whole number"},
        {"wait-for A||B\n", "an empty path"},
        {"tap\n", "expected 'tap PATH'"},
        {"tap-at 1\n", "expected 'tap-at X Y'"},
        {"press Banana\n", "no key or touch button is called 'Banana'"},
        {"quit now\n", "'quit' takes nothing"},
        {"jump 3\n", "line 1: jump 3: unknown command"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(InputScript::Parse(b.text, cmds, error));
        // Only part of the message is compared, so the table can pin the line number in some cases
        // and just the reason in others.
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    EXPECT_FALSE(InputScript::Load("/no/such/script.txt", cmds, error));
    EXPECT_NE(error.find("cannot read /no/such/script.txt"), std::string::npos);
}

TEST(InputScriptTest, TapsKeysAndWaitsGoThroughTheRealInput) {
    ScriptRun s;
    Canvas* canvas = uitest::MakeCanvas({1280, 720});
    Image* img = uitest::MakeImage(canvas->transform(), "Go", {200, 100}, {300, -200});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* later = uitest::MakeRect(canvas->transform(), "Later", {10, 10})->gameObject();
    later->SetActive(false);

    s.Run("wait-for Canvas/Later 100\ntap Canvas/Go\npress J\nkey-down Left\ntap-at 1260 740\nquit\n");
    // Five frames are well inside the limit of 100, so the script must still be waiting and not
    // failed.
    s.h.Step(5);
    EXPECT_TRUE(InputScript::I().running());  // still waiting for "Later"
    EXPECT_EQ(clicks, 0);
    later->SetActive(true);

    s.h.Step(1);  // wait-for ends, the tap goes down
    EXPECT_EQ(clicks, 0);
    s.h.Step(1);  // released over the button: a click; J goes down
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetKeyDown(Key::J));
    // A press lasts one frame down and one up, while key-down has no matching release in the
    // script, so Left stays held.
    s.h.Step(1);  // J up; Left held; the tap at reference pixels goes down
    EXPECT_TRUE(Input::GetKeyUp(Key::J));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    // 1260, 740 of the 1080-high reference canvas is the button's centre at 1280x720.
    s.h.Step(1);
    // The canvas is 1920x1080 in reference units with its centre at (960, 540). The button sits at
    // (300, -200) from there, and tap-at counts y downwards: 960 + 300 = 1260 and 540 + 200 = 740.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(InputScript::I().failed());
    EXPECT_EQ(InputScript::I().exitCode(), 0);
}

// The first case covers both ways a path can fail to match: Never does not exist and Hidden exists
// but is inactive. Its last command has a valid target, so the reported failure has to remain that
// of the wait.
TEST(InputScriptTest, ARunOutWaitOrAMissingTapTargetFailsWithExitCode3) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait 1\nwait-for Canvas/Never|Canvas/Hidden 10\ntap Canvas/Shown\n",
         "line 2: wait-for Canvas/Never|Canvas/Hidden 10: nothing active after 10 frames"},
        {"tap Canvas/Nowhere\n", "line 1: tap Canvas/Nowhere: no such object"},
        {"tap Canvas/Hidden\n", "line 1: tap Canvas/Hidden: the object is not active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new run for each case, since the quit request and the failure of one case would
        // otherwise be seen by the next.
        ScriptRun s;
        Canvas* canvas = uitest::MakeCanvas();
        uitest::MakeRect(canvas->transform(), "Hidden", {10, 10})->gameObject()->SetActive(false);
        uitest::MakeRect(canvas->transform(), "Shown", {10, 10});
        s.Run(c.script);
        // Enough for the longest case, one frame of wait plus ten of wait-for, with some to spare.
        s.h.Step(20);
        EXPECT_TRUE(InputScript::I().failed());
        EXPECT_EQ(InputScript::I().exitCode(), 3);
        EXPECT_EQ(InputScript::I().failure(), std::string("[InputScript] ") + c.says);
        EXPECT_TRUE(Application::quitRequested());
    }
}
