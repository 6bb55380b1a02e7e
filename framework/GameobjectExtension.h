#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace VexaFramework {

/// Removal of components by kind; destruction is deferred to the end of the frame as always.
class GameobjectExtension {
public:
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
