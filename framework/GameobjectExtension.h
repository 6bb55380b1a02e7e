#pragma once
#include <functional>
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventTrigger.h"

namespace VexaFramework {

/// Event-trigger entries and removal of components by kind; destruction is deferred to the end
/// of the frame as always.
class GameobjectExtension {
public:
    /// Appends an entry for the event type to the object's event trigger (added when missing).
    /// Every call adds a further entry; nothing is replaced.
    static void AddEventTriggerEvent(Platform::GameObject* go, Platform::EventTriggerType type,
                                     std::function<void(Platform::PointerEventData&)> callback);
    /// The same with an action that does not see the event data.
    static void AddEventTriggerEvent(Platform::GameObject* go, Platform::EventTriggerType type,
                                     std::function<void()> action);
    /// The first component of that kind on the object.
    template <class T>
    static void RemoveComponent(Platform::GameObject* go) {
        if (!go) return;
        if (T* c = go->GetComponent<T>()) Platform::Engine::Get().Destroy(c);
    }
    /// Every component of that kind on the object.
    template <class T>
    static void RemoveComponents(Platform::GameObject* go) {
        if (!go) return;
        for (T* c : go->GetComponents<T>()) Platform::Engine::Get().Destroy(c);
    }
    /// The first one found on the object or its active descendants.
    template <class T>
    static void RemoveComponentInchildren(Platform::GameObject* go) {
        if (!go) return;
        if (T* c = go->GetComponentInChildren<T>()) Platform::Engine::Get().Destroy(c);
    }
    /// All of them on the object and its active descendants.
    template <class T>
    static void RemoveComponentsInchildren(Platform::GameObject* go) {
        if (!go) return;
        for (T* c : go->GetComponentsInChildren<T>()) Platform::Engine::Get().Destroy(c);
    }
};

}  // namespace VexaFramework
