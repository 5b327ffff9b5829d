/*
 * Turns script text into a list of commands and plays them back as input, moving on at the start
 * of each engine frame. Parse and Load build the list, and Run takes it over and registers the
 * object as an engine system. Each FrameStart first releases what the previous frame held down,
 * then hands commands to Step until one needs another frame. Step returns false for that and also
 * when the script ends early, and a cleared mRunning tells the two apart. The list position, the
 * frames waited and the held pointer or key carry a command across frames.
 */
#include "engine/ui/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/input/TouchControlsSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The pointer id of scripted taps: a finger no real touch screen numbers this way.
constexpr int kScriptPointer = 90;

std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

/// A key by its name ("J", "escape", "Left") or by the touch button it is mapped to ("ATK").
bool ReadKey(const std::string& name, Key& out) {
    const std::string wanted = Lower(name);
    // Key names are tried before touch buttons, so a key wins when both match. Key names ignore
    // case, while button names below must match exactly.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        if (Lower(Input::KeyName(static_cast<Key>(i))) == wanted) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    // The button is resolved to its key here, while parsing, so a binding changed afterwards does
    // not alter commands already read.
    for (const auto& binding : TouchControls::setup().keys) {
        if (binding.button == name) {
            out = binding.key;
            return true;
        }
    }
    return false;
}

bool ReadFrames(const std::string& word, int& out) {
    // Nine digits at most keeps stoi within int: 999999999 fits, while a longer number could
    // throw. Signs are refused by the digit test, so a count is not negative.
    if (word.empty() || word.size() > 9) return false;
    if (!std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    out = std::stoi(word);
    return true;
}

bool ReadNumber(const std::string& word, float& out) {
    std::istringstream in(word);
    in >> out;
    // Requiring the end of the input refuses trailing characters: "12.5" passes, "12px" stops at
    // the p and fails.
    return !in.fail() && in.eof();
}

// Empty parts in front or in the middle are kept, but a trailing separator adds none: "a||b" gives
// "a", "", "b", and "a|" gives just "a". Empty text gives an empty list.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

/// Every root the script may name objects under: the root canvases, then the touch panel.
std::vector<Transform*> SearchRoots() {
    // The order matters to FindTarget, which takes the first active match: canvases come before
    // the touch panel.
    std::vector<Transform*> roots;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas()) roots.push_back(c->transform());
    if (TouchControlsPanel* panel = TouchControls::panel()) roots.push_back(panel->transform());
    return roots;
}

}  // namespace

// Stops at the first bad line, leaving in `out` the commands read before it, so callers should use
// the list only when this returns true.
bool InputScript::Parse(const std::string& text, std::vector<Command>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find returns npos and substr keeps the whole line. The cut is made before
        // splitting, so a path or file name cannot contain '#'.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on whitespace also drops the carriage return of CRLF files, and means no
        // argument can contain a space.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        Command c;
        c.line = lineNo;
        for (size_t i = 0; i < w.size(); ++i) c.text += (i ? " " : "") + w[i];
        // Returns false so that a branch can set the error and leave Parse in one statement.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + c.text + ": " + why;
            return false;
        };
        const std::string& op = w[0];
        const size_t args = w.size() - 1;
        if (op == "wait") {
            c.op = Op::Wait;
            // The argument count is tested first, and the short circuit keeps w[1] from being read
            // when it is missing.
            if (args != 1 || !ReadFrames(w[1], c.frames))
                return bad("expected 'wait N' with N a whole number of frames");
        } else if (op == "wait-for") {
            c.op = Op::WaitFor;
            c.frames = kDefaultWaitFrames;
            if (args < 1 || args > 2) return bad("expected 'wait-for PATH[|PATH...] [N]'");
            if (args == 2 && !ReadFrames(w[2], c.frames)) return bad("N must be a whole number of frames");
            // For example, "wait-for A|B 60" gives the paths A and B and 60 frames. Spaces around
            // the bar would split it into separate words and fail the count above.
            c.paths = Split(w[1], '|');
            if (c.paths.empty() ||
                std::any_of(c.paths.begin(), c.paths.end(), [](const std::string& p) { return p.empty(); }))
                return bad("an empty path");
        } else if (op == "tap") {
            c.op = Op::Tap;
            if (args != 1) return bad("expected 'tap PATH'");
            c.paths = {w[1]};
        } else if (op == "tap-at") {
            c.op = Op::TapAt;
            if (args != 2 || !ReadNumber(w[1], c.at.x) || !ReadNumber(w[2], c.at.y))
                return bad("expected 'tap-at X Y' in reference-canvas pixels");
        } else if (op == "key-down" || op == "key-up" || op == "press") {
            c.op = op == "key-down" ? Op::KeyDown : op == "key-up" ? Op::KeyUp : Op::Press;
            if (args != 1) return bad("expected '" + op + " KEY'");
            if (!ReadKey(w[1], c.key)) return bad("no key or touch button is called '" + w[1] + "'");
        } else if (op == "screenshot") {
            c.op = Op::Screenshot;
            if (args != 1) return bad("expected 'screenshot FILE'");
            c.file = w[1];
        } else if (op == "quit") {
            c.op = Op::Quit;
            if (args != 0) return bad("'quit' takes nothing");
        } else {
            return bad("unknown command");
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<Command>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = path + ", " + error;
        return false;
    }
    return true;
}

InputScript& InputScript::I() {
    static InputScript script;
    return script;
}

void InputScript::Run(std::vector<Command> commands) {
    // Removes an earlier registration and clears the per-command state, so a second Run neither
    // registers twice nor starts in the middle of a wait.
    Stop();
    mCommands = std::move(commands);
    mNext = 0;
    mFailed = false;
    mFailure.clear();
    // An empty list is never running, and with mNext at 0 it counts as finished at once.
    mRunning = !mCommands.empty();
    // Before the input system (-1000), so that keys and pointers given here are latched in the
    // same frame.
    Engine::AddSystem(this, -1100);
    mRegistered = true;
}

void InputScript::Stop() {
    if (mRegistered) Engine::RemoveSystem(this);
    mRegistered = false;
    mRunning = false;
    mInCommand = false;
    mFramesWaited = 0;
    mPointerDown = false;
    mPressed = Key::Unknown;
}

GameObject* InputScript::FindTarget(const std::string& path) {
    const std::vector<std::string> parts = Split(path, '/');
    if (parts.empty() || parts[0].empty()) return nullptr;
    // For "Popup/WinPopup/Close" the search looks for objects named Popup and asks each one for
    // "WinPopup/Close". Without a slash the rest is empty and the named object itself is the hit.
    const std::string rest =
        path.find('/') == std::string::npos ? std::string() : path.substr(path.find('/') + 1);
    GameObject* inactive = nullptr;
    GameObject* found = nullptr;
    // Walks depth first, parents before children, and stops at the first active hit. An inactive
    // hit is only remembered, because another object of the same name may be active further on.
    // Returning it at the end lets Tap report "not active" instead of "no such object".
    std::function<void(Transform*)> visit = [&](Transform* t) {
        if (found) return;
        if (t->gameObject()->name() == parts[0]) {
            Transform* hit = rest.empty() ? t : t->Find(rest);
            if (hit) {
                if (hit->gameObject()->activeInHierarchy()) {
                    found = hit->gameObject();
                    return;
                }
                if (!inactive) inactive = hit->gameObject();
            }
        }
        for (Transform* ch : t->children()) visit(ch);
    };
    for (Transform* root : SearchRoots()) visit(root);
    return found ? found : inactive;
}

bool InputScript::TargetCentre(GameObject* target, Vec2& windowPixel) {
    if (!target) return false;
    // A touch control gives its own screen centre, which is used as it is, without the y flip
    // below.
    if (auto* control = target->GetComponent<TouchControl>()) {
        windowPixel = control->ScreenCenter();
        return true;
    }
    auto* rt = dynamic_cast<RectTransform*>(target->transform());
    if (!rt) return false;
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // UI world space is window pixels from the lower-left corner, y up.
    Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // Flips y to the top-left origin that pointers use: in a window 1080 high, a centre at y 880
    // becomes 200.
    windowPixel = {centre.x, Canvas::screenSize().y - centre.y};
    return true;
}

Vec2 InputScript::ReferenceToWindow(Vec2 reference) {
    // The touch panel and the height-matched canvas both scale reference pixels by window
    // height / 1080.
    float scale = Canvas::screenSize().y / 1080.0f;
    // Both axes use the height factor: in a window 720 high, (300, 540) becomes (200, 360).
    return {reference.x * scale, reference.y * scale};
}

void InputScript::Fail(const Command& c, const std::string& why) {
    mFailed = true;
    // Stops the loop in FrameStart with mNext still on the failing command, so finished() stays
    // false while exitCode() reports the failure.
    mRunning = false;
    mFailure = "[InputScript] line " + std::to_string(c.line) + ": " + c.text + ": " + why;
    std::fprintf(stderr, "%s\n", mFailure.c_str());
    std::fflush(stderr);
    Application::Quit();
}

void InputScript::TapDown(Vec2 windowPixel) {
    Input::PointerDown(kScriptPointer, windowPixel);
    mPointerDown = true;
    // Kept so that the release in the next frame goes out at the same point as the press.
    mPointerAt = windowPixel;
}

bool InputScript::Step(const Command& c) {
    switch (c.op) {
        case Op::Wait:
            // "wait 2" uses up two frames and returns true in the third, where the next command
            // runs too. "wait 0" passes straight through.
            if (mFramesWaited >= c.frames) return true;
            ++mFramesWaited;
            return false;
        case Op::WaitFor: {
            // The paths are searched again each frame, so objects created during the wait are
            // found. They are tested before the limit, so an object that shows up in the last
            // frame still counts, and a limit of 0 means one look.
            for (const std::string& p : c.paths) {
                GameObject* go = FindTarget(p);
                if (go && go->activeInHierarchy()) return true;
            }
            if (mFramesWaited >= c.frames) {
                Fail(c, "nothing active after " + std::to_string(c.frames) + " frames");
                return false;
            }
            ++mFramesWaited;
            return false;
        }
        // Runs over two frames. The first finds the target and presses; FrameStart then sets
        // mInCommand, and in the next frame, after the release, this returns true without looking
        // the target up again.
        case Op::Tap: {
            if (mInCommand) return true;  // the release went out at the start of this frame
            GameObject* go = FindTarget(c.paths[0]);
            Vec2 at;
            if (!go) {
                Fail(c, "no such object");
                return false;
            }
            if (!go->activeInHierarchy()) {
                Fail(c, "the object is not active");
                return false;
            }
            if (!TargetCentre(go, at)) {
                Fail(c, "the object has no rectangle");
                return false;
            }
            TapDown(at);
            return false;
        }
        case Op::TapAt:
            if (mInCommand) return true;
            TapDown(ReferenceToWindow(c.at));
            return false;
        case Op::KeyDown:
            // The key stays down across commands until a key-up, since only mPressed is released
            // by FrameStart.
            Input::SetKey(c.key, true);
            return true;
        case Op::KeyUp:
            Input::SetKey(c.key, false);
            return true;
        case Op::Press:
            if (mInCommand) return true;
            Input::SetKey(c.key, true);
            mPressed = c.key;
            return false;
        case Op::Screenshot: {
            Platform* p = Engine::platform();
            // A screenshot that cannot be written is only logged, and the script goes on.
            if (!p || !p->SaveScreenshot(c.file))
                Log::Warning(
                    "[InputScript] line {}: no screenshot written to {} (this backend renders nothing)",
                    c.line, c.file);
            return true;
        }
        case Op::Quit:
            Application::Quit();
            // Also makes finished() true, so a quit counts as a normal end.
            mNext = mCommands.size();  // nothing after it runs
            mRunning = false;
            return false;
    }
    return true;
}

void InputScript::FrameStart() {
    // What a command held for one frame is let go first.
    if (mPointerDown) {
        Input::PointerUp(kScriptPointer, mPointerAt);
        mPointerDown = false;
    }
    if (mPressed != Key::Unknown) {
        Input::SetKey(mPressed, false);
        mPressed = Key::Unknown;
    }
    // Commands that complete at once run together in one frame: "key-down J" followed by "wait 5"
    // sets the key and starts the wait in the same call.
    while (mRunning && mNext < mCommands.size()) {
        const Command& c = mCommands[mNext];
        bool done = Step(c);
        // Fail and Quit have already set mNext as it should stay, so it must not advance here.
        if (!mRunning) return;
        if (!done) {
            mInCommand = true;
            return;
        }
        // Both are reset before the next command, which would otherwise take itself for already
        // started or inherit the frames waited.
        mInCommand = false;
        mFramesWaited = 0;
        ++mNext;
    }
    if (mNext >= mCommands.size()) mRunning = false;
}

}  // namespace engine
