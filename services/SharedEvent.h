#pragma once
// SharedEvent<Args...>: an event that may be raised and subscribed from any thread (the hosted
// SDK raises its notices on its own thread). Handlers run on the raising thread, outside the
// lock; the Subscription unsubscribes when it goes away.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Event.h"

namespace obol {

template <typename... Args>
class SharedEvent {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] engine::Subscription Subscribe(Handler h) {
        std::lock_guard lock(mState->mutex);
        int id = ++mState->nextId;
        mState->handlers.push_back({id, std::make_shared<Handler>(std::move(h))});
        std::weak_ptr<State> weak = mState;
        return engine::Subscription([weak, id] {
            if (auto s = weak.lock()) {
                std::lock_guard lock(s->mutex);
                std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mState->mutex);
            snapshot = mState->handlers;
        }
        for (auto& e : snapshot) (*e.fn)(args...);
    }

    size_t Count() const {
        std::lock_guard lock(mState->mutex);
        return mState->handlers.size();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> fn;
    };
    struct State {
        std::mutex mutex;
        std::vector<Entry> handlers;
        int nextId = 0;
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
};

}  // namespace obol
