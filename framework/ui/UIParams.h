#pragma once
// UIParams: what a push hands to the screen it opens: nothing, or one value of that screen's own
// parameter struct (a plain aggregate such as MessagePopupParams). A screen that takes
// parameters derives from BaseUIMenuWith<P> and receives them as a P.
#include <any>
#include <concepts>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvid {

class UIParams {
  public:
    UIParams() = default;
    /// Wraps one parameter struct: CanvasManager::Push(id, MessagePopupParams{...}). Only
    /// aggregates are taken, so a stray string or list cannot pass as a screen's parameters.
    template <typename P>
    requires(std::is_aggregate_v<std::decay_t<P>> && !std::same_as<std::decay_t<P>, UIParams>)
        UIParams(P&& params)
        : mValue(std::forward<P>(params)) {}

    bool empty() const { return !mValue.has_value(); }
    /// The parameters when they are a P, else null.
    template <typename P>
    const P* Get() const {
        return std::any_cast<P>(&mValue);
    }
    /// The type held (void when empty), for log lines.
    const std::type_info& type() const { return mValue.type(); }

  private:
    std::any mValue;
};

}  // namespace Corvid
