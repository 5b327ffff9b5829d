/*
 * Drives coroutines one step at a time. Step walks from the outermost routine down the child links
 * to the innermost one, tests the wait its awaiter left in the promise, and resumes it when the
 * frame counter, a clock or a predicate allows.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
int CurrentFrame() { return Time::frameCount; }
double ScaledTime() { return Time::time; }
double RealTime() { return Time::realtimeSinceStartup; }
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrown to learn its type; nothing escapes to the code that resumed the routine, which
        // then counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Routine] routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("[Routine] routine ended by an unknown exception");
    }
}

void Routine::Resume() {
    if (mHandle && !mHandle.done()) mHandle.resume();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle c = child.handle();
    if (!c || c.done()) return false;
    c.resume();  // the child's first segment runs now
    if (c.done()) return false;  // finished at once: the parent goes on without suspending
    auto& p = parent.promise();
    p.wait = Wait::None;
    p.child = c;
    return true;
}

bool Routine::StepHandle(Handle h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    if (p.child) {
        if (StepHandle(p.child)) return true;
        p.child = {};  // the child ended: the parent resumes in this pass
        h.resume();
        return !h.done();
    }
    bool ready = false;
    switch (p.wait) {
        case Wait::None: ready = true; break;
        // A wait set in frame 10 has setFrame 10, so it can pass from frame 11 on.
        case Wait::Frame: ready = Time::frameCount > p.setFrame; break;
        case Wait::Scaled: ready = Time::frameCount > p.setFrame && Time::time >= p.until; break;
        case Wait::Realtime: ready = Time::frameCount > p.setFrame && Time::realtimeSinceStartup >= p.until; break;
        case Wait::Until: ready = Time::frameCount > p.setFrame && (!p.pred || p.pred()); break;
        case Wait::While: ready = Time::frameCount > p.setFrame && (!p.pred || !p.pred()); break;
    }
    if (!ready) return true;
    // Reset before resuming, because the next co_await writes its own wait into the same promise.
    p.wait = Wait::None;
    p.pred = nullptr;
    h.resume();
    return !h.done();
}

bool Routine::Step() { return StepHandle(mHandle); }

}  // namespace engine
