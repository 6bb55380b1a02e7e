#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace VexaFramework {

/// Names one handler added to a GameEvent, so its owner removes exactly what it added.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A multicast callback: handlers run in the order they were added. A raise runs over the
/// handlers present when it began; one removed during the raise (by itself or another handler)
/// is not called afterwards, and one added during it waits for the next raise. A handler that
/// throws is logged and the others still run.
template <class... Args>
class GameEvent {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(handler), true});
        entries_.push_back(e);
        return EventToken{e->id};
    }
    /// Removes the handler; stale and empty tokens are ignored.
    void Remove(EventToken& token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == token.id) {
                entries_[i]->alive = false;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                break;
            }
        token = {};
    }
    /// Calls every handler; nothing when there is none.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) Platform::Guarded("event handler", [&] { e->handler(args...); });
    }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
};

}  // namespace VexaFramework
