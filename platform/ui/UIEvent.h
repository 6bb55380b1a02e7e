#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

/// A list of listeners fired by a widget (click, value changed, submit). Listeners run in the
/// order added; one that throws is logged and the others still run. Adding or removing while
/// the event fires takes effect at the next Invoke.
template <class... A>
class UIEvent {
public:
    using Listener = std::function<void(A...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener f) {
        listeners_.push_back({++nextId_, std::move(f)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(A... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.fn) Guarded("UI event", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace Platform
