// SDL events as the platform receives them (pushed onto SDL's own queue) become keys, the back
// key, pointers and the pause, focus and quit notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {
// Pushes hand-made SDL events onto SDL's queue and checks what the engine reports once the
// platform has polled them. The fixture opens a fresh 320 x 180 platform for each test; a test
// queues events with Push or Key, then calls Frame, which polls them and begins an input frame.
// Input state is read only after that, because the edge queries (down, up) are about the current
// frame. Pause and focus notices take another route: they reach components, so a logging component
// records them in order of arrival.
struct NoticeLog : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        // The size matters to the finger test, whose expected pixels are fractions of 320 x 180.
        SdlPlatformOptions o;
        o.width = 320;
        o.height = 180;
        o.software = true;
        o.audio = false;
        platform = std::make_unique<SdlPlatform>(o);
        ASSERT_TRUE(platform->ok());
        platform->PollEvents();  // whatever the window itself queued on opening
        Input::BeginFrame();
    }
    void TearDown() override {
        // The engine and input state are cleared while the platform still exists; the platform
        // goes last.
        Engine::Reset();
        Input::Reset();
        platform.reset();
    }
    // Taken by value, since SDL_PushEvent wants a non-const pointer: callers can pass temporaries
    // and reuse their own event. A result of 1 means queued; 0 would mean an event filter dropped
    // it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode code, bool down, bool repeat = false) {
        // Zeroed first, so only the scancode identifies the key; the keycode stays 0.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    /// Delivers the queued events and starts a frame on them.
    bool Frame() {
        // The result is held so that the input frame begins even when polling reports a quit.
        bool running = platform->PollEvents();
        Input::BeginFrame();
        return running;
    }
    std::unique_ptr<SdlPlatform> platform;
};
}  // namespace

TEST_F(SdlEventsTest, KeysAndBothBackKeysHaveDownHeldAndUpEdges) {
    const struct {
        SDL_Scancode code;
        // Qualified because the fixture's Key function hides the engine's type of that name.
        engine::Key key;
        bool back;
    } cases[] = {{SDL_SCANCODE_ESCAPE, engine::Key::Escape, true},
                 {SDL_SCANCODE_AC_BACK, engine::Key::AndroidBack, true},
                 {SDL_SCANCODE_SPACE, engine::Key::Space, false}};
    for (const auto& c : cases) {
        Key(c.code, true);
        ASSERT_TRUE(Frame());
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << Input::KeyName(c.key);
        EXPECT_EQ(Input::BackKeyDown(), c.back) << Input::KeyName(c.key);
        Key(c.code, true, /*repeat=*/true);  // held keys repeat; that is no new press
        Frame();
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << Input::KeyName(c.key);
        Key(c.code, false);
        // The release frame has the up edge and already counts the key as not held.
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(SdlEventsTest, LeftMouseButtonIsAPointerAndTouchMiceAreIgnored) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 30;
    Push(down);
    Frame();
    ASSERT_NE(Input::FindPointer(Input::kMouseId), nullptr);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_FLOAT_EQ(Input::FindPointer(Input::kMouseId)->position.x, 40);
    // Copied from the press, so button and position match and only the type differs.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // The mouse events SDL makes up from touches must not press a second time.
    Input::Reset();
    SDL_Event fake = down;
    fake.button.which = SDL_TOUCH_MOUSEID;
    Push(fake);
    Frame();
    EXPECT_EQ(Input::FindPointer(Input::kMouseId), nullptr);
}

TEST_F(SdlEventsTest, FingersArePointersInOutputPixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 * 320 = 160 and 0.25 * 180 = 45.
    // The finger's id, 7, serves as the pointer's id.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    Frame();
    const Pointer* p = Input::FindPointer(7);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->position.x, 160);
    EXPECT_FLOAT_EQ(p->position.y, 45);
    EXPECT_FALSE(p->isMouse);
}

TEST_F(SdlEventsTest, LifecycleEventsReachComponentsAndQuitStopsTheLoop) {
    auto* log = GameObject::Create("Notices")->AddComponent<NoticeLog>();
    auto app = [](SDL_EventType t) {
        SDL_Event e{};
        e.type = t;
        return e;
    };
    auto window = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    };
    Push(app(SDL_APP_WILLENTERBACKGROUND));
    Push(app(SDL_APP_DIDENTERFOREGROUND));
    Push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(window(SDL_WINDOWEVENT_MINIMIZED));
    Push(window(SDL_WINDOWEVENT_MINIMIZED));  // a second notice while minimised changes nothing
    Push(window(SDL_WINDOWEVENT_RESTORED));
    // One poll delivers all seven events without ending the loop, and they leave six notices:
    // minimising logs a pause just once.
    EXPECT_TRUE(Frame());
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause", "resume", "blur", "focus", "pause", "resume"}));
    Push(app(SDL_QUIT));
    EXPECT_FALSE(Frame());
}
