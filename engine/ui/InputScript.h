#pragma once
// InputScript: drives the running game from a text script, one command a line, through the same
// input the platform feeds (keys and pointers latched by the input system, taps hit-tested by
// the event system and the touch panel). It runs as an engine system before the input system,
// so what a command does is seen by the frame it runs in. Commands:
//   wait N                      let N frames pass
//   wait-for PATH[|PATH...] [N] until one of the objects is active (fails after N frames, 1350)
//   tap PATH                    a tap at the centre of the object's rectangle (down, next frame up)
//   tap-at X Y                  a tap at reference-canvas pixels (1080 high, top-left origin)
//   key-down K / key-up K       K is a key name ("J", "Escape", "Left") or a touch button ("ATK")
//   press K                     down for one frame
//   screenshot FILE             the last rendered frame as a PNG
//   quit                        ends the game
// '#' starts a comment. PATH names an object under a UI canvas or the touch panel by the last
// parts of its path ("MainMenu/StartButton", "Popup/WinPopup", "ATK-Button"). A wait that runs
// out or a tap on a missing or inactive object fails the script: one line naming the line and
// the command goes to the error output, the game is asked to quit and exitCode() becomes 3.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Keys.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

class InputScript : public EngineSystem {
  public:
    enum class Op { Wait, WaitFor, Tap, TapAt, KeyDown, KeyUp, Press, Screenshot, Quit };
    struct Command {
        Op op = Op::Wait;
        int line = 0;
        std::string text;                ///< the command as written, for failure lines
        int frames = 0;                  ///< wait, wait-for
        std::vector<std::string> paths;  ///< wait-for (alternatives), tap (one)
        Vec2 at{0, 0};                   ///< tap-at
        Key key = Key::Unknown;          ///< key-down, key-up, press
        std::string file;                ///< screenshot
    };
    static constexpr int kDefaultWaitFrames = 1350;
    static constexpr int kFailureExitCode = 3;

    /// Reads a script. On a bad line returns false and sets `error` to "line N: ...".
    static bool Parse(const std::string& text, std::vector<Command>& out, std::string& error);
    /// Reads a script file; an unreadable file is an error too.
    static bool Load(const std::string& path, std::vector<Command>& out, std::string& error);

    /// The running script (one per process).
    static InputScript& I();
    /// Starts running `commands` from the next frame on, and registers the system.
    void Run(std::vector<Command> commands);
    /// Stops the script and unregisters the system (tests).
    void Stop();

    bool running() const { return mRunning; }
    bool finished() const { return !mRunning && mNext >= mCommands.size() && !mFailed; }
    bool failed() const { return mFailed; }
    /// 0 while nothing failed, 3 after a failure.
    int exitCode() const { return mFailed ? kFailureExitCode : 0; }
    const std::string& failure() const { return mFailure; }

    /// The object a path names (see above), or null. Active objects win over inactive ones.
    static GameObject* FindTarget(const std::string& path);
    /// The centre of the object's rectangle in window pixels (top-left origin, y down).
    static bool TargetCentre(GameObject* target, Vec2& windowPixel);
    /// Window pixels of a reference-canvas pixel.
    static Vec2 ReferenceToWindow(Vec2 reference);

    void FrameStart() override;

  private:
    /// Runs the current command; returns true when the next one may run in this frame.
    bool Step(const Command& c);
    void Fail(const Command& c, const std::string& why);
    void TapDown(Vec2 windowPixel);

    std::vector<Command> mCommands;
    size_t mNext = 0;
    bool mRunning = false;
    bool mRegistered = false;
    bool mFailed = false;
    std::string mFailure;
    int mFramesWaited = 0;    ///< frames spent in the current wait or wait-for
    bool mInCommand = false;  ///< the current command has started and spans frames
    bool mPointerDown = false;
    Vec2 mPointerAt{0, 0};
    Key mPressed = Key::Unknown;  ///< a press to release in the next frame
};

}  // namespace engine
