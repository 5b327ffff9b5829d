#pragma once
// Routines: timed and sequenced work written as C++20 coroutines and owned by a component.
//
//   Routine Foo::CRBlink() {
//       while (true) { co_await WaitForSeconds(0.5f); Toggle(); }
//   }
//   StartRoutine(CRBlink());
//
// A routine's first segment runs inside StartRoutine. Every wait is checked once per frame in
// the routine pass (after Update) and is satisfied from the next frame on at the earliest.
// Awaiting another Routine runs it as a child; the parent resumes in the same pass the child
// ends. An exception escaping a routine ends that routine only and is logged.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

using RoutineId = uint32_t;

class Routine {
public:
    enum class Wait { None, Frame, Scaled, Realtime, Until, While };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;
        int setFrame = 0;
        std::function<bool()> pred;
        std::coroutine_handle<promise_type> child;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from recycled blocks: starting one a frame allocates nothing.
        static void* operator new(std::size_t size) { return blockpool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { blockpool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(mHandle); }
    bool done() const { return !mHandle || mHandle.done(); }
    Handle handle() const { return mHandle; }

    /// Runs the routine until its next wait (the first segment when it has not started).
    void Resume();
    /// Advances by one scheduler check: resumes when its wait (or its child) is satisfied.
    /// Returns true while the routine is still running.
    bool Step();

    // Awaiting a routine runs it as a nested child.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

private:
    void Destroy() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }
    static bool StepHandle(Handle h);
    Handle mHandle;
};

namespace detail {
int CurrentFrame();
double ScaledTime();
double RealTime();
}  // namespace detail

/// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Frame;
        p.setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of scaled game time (never ends while timeScale stays 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Scaled;
        p.until = detail::ScaledTime() + seconds;
        p.setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of unscaled (real) time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Realtime;
        p.until = detail::RealTime() + seconds;
        p.setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// A predicate of WaitUntil/WaitWhile may capture only what is trivially destructible (the
// component's `this`, references to the routine's locals, plain numbers): GCC 12 destroys a
// lambda temporary of a co_await expression twice, so a captured shared_ptr or string would be
// released twice. Keep owning values in locals of the routine and capture them by reference.
template <typename F>
constexpr bool kSafeWaitPredicate = std::is_trivially_destructible_v<std::decay_t<F>>;

/// Waits until pred() is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> pred;
    template <typename F>
    explicit WaitUntil(F&& p) : pred(std::forward<F>(p)) {
        static_assert(kSafeWaitPredicate<F>, "capture by reference or [this] only (see Routine.h)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Until;
        p.pred = std::move(pred);
        p.setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits while pred() is true (checked once per frame).
struct WaitWhile {
    std::function<bool()> pred;
    template <typename F>
    explicit WaitWhile(F&& p) : pred(std::forward<F>(p)) {
        static_assert(kSafeWaitPredicate<F>, "capture by reference or [this] only (see Routine.h)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::While;
        p.pred = std::move(pred);
        p.setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
