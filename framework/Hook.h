#pragma once
// Hooks: the std::function seams through which a lower folder calls into a higher one (the battle
// reaching its tutorial, the HUD reaching the controller, the menus reaching their tutorials).
//
// A hook may be replaced or cleared by the very code it runs: the tutorial's start hook sets up the
// tutorial, which installs fresh hooks. Calling the static std::function in place would then destroy
// the callable that is still running. CallHook calls a copy instead, so the running callable lives
// until it returns, whatever it does to the hook it came from. Every caller of a hook goes through it.
#include <functional>
#include <utility>

namespace Corvid {

/// Calls hook through a copy of it; an empty hook is not called and gives fallback.
template <class R, class... P, class... A>
R CallHookOr(const std::function<R(P...)>& hook, R fallback, A&&... args) {
    if (!hook) return fallback;
    const std::function<R(P...)> copy = hook;
    return copy(std::forward<A>(args)...);
}

/// Calls hook through a copy of it; an empty hook is not called (a value-returning hook then
/// gives R{}).
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
    if (!hook) return R();
    const std::function<R(P...)> copy = hook;
    return copy(std::forward<A>(args)...);
}

}  // namespace Corvid
