/*
 * Keeps an ad network's listeners and delivers events to them through the main-thread queue, so
 * Emit returns before any listener has run.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/core/Log.h"
#include "platform/sdk/MainThreadDispatcher.h"

namespace Platform {

// The names are indexed by enum value, so their order must follow AdFormat.
const char* AdFormatName(AdFormat f) {
    static const char* const names[] = {"BANNER", "INTER", "REWARDED", "APPOPEN"};
    return names[static_cast<int>(f)];
}

int AdNetwork::AddListener(Object* owner, Listener listener) {
    int id = nextId_++;
    // Whether an owner was given is stored apart, as a dead reference alone looks the same as
    // none.
    listeners_.push_back({id, Ref<Object>(owner), owner != nullptr, std::move(listener)});
    return id;
}

void AdNetwork::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void AdNetwork::Emit(AdEvent event) {
    LifetimeToken::Watcher alive = lifetime_.watch();
    MainThreadDispatcher::Enqueue([this, alive, event = std::move(event)] {
        // The network may be gone by now, so this check must precede any member access.
        if (alive.expired()) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && !e.owner; });
        auto now = listeners_;  // a listener may add or remove listeners
        for (auto& e : now)
            if (!e.hasOwner || e.owner) Guarded("ad event", [&] { e.fn(event); });
    });
}

}  // namespace Platform
