#pragma once
// ClickEvent: the listener list of a button. Listeners belong to the button and go away with
// it; screens add theirs when they are built. Main thread only.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ClickEvent {
public:
    /// Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn) {
        mListeners.push_back({++mNextId, std::make_shared<std::function<void()>>(std::move(fn))});
        return mNextId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }
    /// Calls the listeners present when the call starts (one may remove others or itself).
    void Invoke() {
        auto snapshot = mListeners;
        for (auto& e : snapshot)
            if (e.fn && *e.fn) (*e.fn)();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Entry> mListeners;
    int mNextId = 0;
};

}  // namespace engine
