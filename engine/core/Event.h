#pragma once
// Event<Args...>: a list of callbacks. Subscribe returns a Subscription that unsubscribes when
// it is destroyed or reset, so an owner that goes away can never be called back.
// Main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ScratchLists.h"

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : mCancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : mCancel(std::move(o.mCancel)) { o.mCancel = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            mCancel = std::move(o.mCancel);
            o.mCancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (mCancel) {
            auto c = std::move(mCancel);
            mCancel = nullptr;
            c();
        }
    }
    bool Active() const { return static_cast<bool>(mCancel); }

private:
    std::function<void()> mCancel;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : mState(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// The handler stays subscribed while the returned Subscription lives.
    [[nodiscard]] Subscription Subscribe(Handler h) {
        int id = ++mState->nextId;
        mState->handlers.push_back({id, std::make_shared<Handler>(std::move(h))});
        std::weak_ptr<State> weak = mState;
        return Subscription([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
        });
    }

    /// Calls every handler subscribed when the call starts; ones removed during the call are skipped.
    void Invoke(Args... args) {
        auto snapshot = Snapshots().Take();
        snapshot->assign(mState->handlers.begin(), mState->handlers.end());
        for (auto& e : *snapshot) {
            bool still = std::any_of(mState->handlers.begin(), mState->handlers.end(),
                                     [&](const Entry& x) { return x.id == e.id; });
            if (still) (*e.fn)(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const { return mState->handlers.size(); }
    void Clear() { mState->handlers.clear(); }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> fn;
    };
    struct State {
        std::vector<Entry> handlers;
        int nextId = 0;
    };
    std::shared_ptr<State> mState;
    // The copies of handler lists being called: handlers may subscribe and unsubscribe while
    // they run, and may raise another event. Kept between calls, so raising allocates nothing;
    // made on first use, so an event raised while the program starts finds them ready.
    static ScratchLists<Entry>& Snapshots() {
        static ScratchLists<Entry> lists;
        return lists;
    }
};

}  // namespace engine
